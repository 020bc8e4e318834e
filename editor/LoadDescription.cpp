// From the enciphered resource to the editor's tables and the store.

#include <stdexcept>

#include "editor/CEditorBasis.h"
#include "platform/system/Alert.h"
#include "platform/system/Resources.h"
#include "uidesc/Cast256Key.h"
#include "uidesc/XmlParser.h"

bool CEditorBasis::tryLoad(int resourceId, int flags) {
    // Cleared first, so that a lack of resources and an unreadable text both answer false, even
    // after an earlier load went well.
    m_bDescriptionRead = false;
    try {
        if (m_bHasResources)
            loadUIResource(resourceId, flags);
    } catch (const std::runtime_error&) {
        return false; // the instance lives on, without a window
    }
    return m_bDescriptionRead;
}

void CEditorBasis::loadUIResource(int resourceId, int flags) {
    const auto resource = sys::findResource("BINARY", static_cast<std::uint16_t>(resourceId));
    if (!resource)
        throw std::runtime_error("Resource Not Found");
    std::string plain;
    decipher(*resource, plain);
    readUIDescription(plain, flags);
}

void CEditorBasis::decipher(std::string_view in, std::string& out) {
    decipherStream(Cast256Key(kUIDescriptionKey.data()), in, out);
}

void CEditorBasis::readUIDescription(std::string_view description, int flags) {
    if (!m_pXmlParser)
        m_pXmlParser = std::make_unique<XmlParser>();
    XmlParser& reader = *m_pXmlParser;
    try {
        // Parsing comes before the release, so a bad text leaves an open editor standing.
        reader.parse(description);
    } catch (const std::exception&) {
        sys::assertBox(false, "Error 21", m_szShortName);
        return;
    }
    m_bDescriptionRead = true;
    // The controls were built on the old bitmaps and sit in m_ppControls, so they must go before
    // build and setControlTable replace both.
    releaseControls();

    // Set before the bitmaps are built, since build and getBackgroundBitmap both work with the new
    // id.
    m_nBackgroundId = reader.getBackgroundResourceId();
    if (flags & kLoadBitmaps) {
        std::vector<int> ids(reader.getResourceCount());
        reader.copyResourceIds(ids.data(), reader.getResourceCount());
        m_bitmaps.build(ids.data(), reader.getResourceCount(), m_nBackgroundId, m_bBitmapAlpha);
        const CPoint size = sizeOf(getBackgroundBitmap());
        setEditorSize(size.x, size.y);
    }
    if (flags & kLoadControls) {
        std::vector<ControlRecord> records(reader.getControlCount());
        reader.copyControls(records.data(), reader.getControlCount());
        setControlTable(records.data(), reader.getControlCount());
    }
    if (flags & kLoadParameters) {
        std::vector<ParameterRecord> records(reader.getParameterCount());
        reader.copyParameters(records.data(), reader.getParameterCount());
        // The last argument asks to keep the store's values: kLoadParameters alone (4) gives true,
        // together with kLoadParameterValues (12) it gives false.
        m_pOpcodes->loadRecords(records.data(), reader.getParameterCount(), !(flags & kLoadParameterValues));
    }
    // Comes last, because createControls draws on the bitmaps, the records and the store filled
    // above.
    if (getFrame())
        createControls();
}

void CEditorBasis::setControlTable(const ControlRecord* records, int count) {
    m_pControlRecords.assign(records, records + count);
    // One empty slot for each record, since controlAt checks an index against the records alone.
    m_ppControls.assign(count, nullptr);
    for (ControlRecord& record : m_pControlRecords) {
        record.normalized = true;
        record.idleUpdate = false;
    }
}
