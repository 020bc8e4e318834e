/*
 * Builds lists of parameters, resources, templates and controls from expat's events. parse() feeds
 * the text in chunks, startElement() picks the readers by the element's name and its parent's, and
 * each reader of records fills one from the attributes and stores it by name. Controls look up
 * parameters and resources while they are read, so those must come earlier in the stream.
 * Parameters get their numbers only when their enclosing element closes.
 */
#include "uidesc/XmlParser.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/system/Text.h"
#include "store/COpcodesBasis.h"

namespace {

using sys::copyText;

constexpr int kFirstResourceId = 1001;
constexpr int kFirstTemplateId = 2001;

template <typename Visit>
void forEachAttribute(const char** attributes, Visit visit) {
    for (; *attributes; attributes += 2)
        visit(std::string_view(attributes[0]), std::string_view(attributes[1]));
}

// The field may be a std::string or a char array; an array is compared up to its NUL.
template <typename Record, typename Name>
int positionOf(const std::vector<Record>& records, Name Record::*field, std::string_view name) {
    const auto found = std::ranges::find_if(records, [&](const Record& record) { return name == record.*field; });
    return found != records.end() ? static_cast<int>(found - records.begin()) : -1;
}

template <typename Record>
auto firstOf(const std::vector<Record>& records, int count) {
    return std::span(records).first(std::clamp<std::ptrdiff_t>(count, 0, std::ssize(records)));
}

float toNumber(std::string_view text) {
    return sys::parseFloat(text).value_or(0);
}

int toInteger(std::string_view text, int fallback = 0) {
    sys::parseInts(text, {&fallback, 1});
    return fallback;
}

int toTruncatedNumber(std::string_view text) {
    const double number = toNumber(text);
    // The clamp comes before the cast because converting an out-of-range number to int is
    // undefined: 1e20 gives INT_MAX, 3.7 gives 3. NaN would pass through the clamp, so it is
    // caught first.
    return std::isnan(number) ? 0 : static_cast<int>(std::clamp<double>(number, INT_MIN, INT_MAX));
}

ParameterStyle toStyle(std::string_view text) {
    if (text == "automatable")
        return kStyleAutomatable;
    if (text == "controlable") // the format's own spelling
        return kStyleControllable;
    return text == "external" ? kStyleExternal : kStyleOther;
}

/// Null for an element that defines no resource.
const char* resourceType(std::string_view element) {
    constexpr std::pair<std::string_view, const char*> kTypes[] = {
        {"bitmap", "BITMAP"}, {"png", "PNG"}, {"cursor", "CURSOR"}, {"icon", "ICON"}};
    for (const auto& [name, type] : kTypes) {
        if (element == name)
            return type;
    }
    return nullptr;
}

/// The byte that a tooltip escape stands for, or 0.
char escapedByte(char lead, char letter) {
    // Letters and bytes pair up by position, so both strings of a row must stay equally long: a
    // backslash and E, at position 2, give 0xC8.
    constexpr struct {
        char lead;
        std::string_view letters, bytes;
    } kEscapes[] = {
        {'\\', "neEaAuU", "\n\xE8\xC8\xE0\xC0\xF9\xD9"},                 // a line break, and è È à À ù Ù
        {'/', "eEaAuUoOcC", "\xE9\xC9\xE1\xC1\xFB\xDB\xF4\xD4\xE7\xC7"}, // é É á Á û Û ô Ô ç Ç
        {'!', "eE", "\xEA\xCA"},                                         // ê Ê
        {'%', "eEaAuUoOiI", "\xEB\xCB\xE4\xC4\xFC\xDC\xF6\xD6\xEF\xCF"}, // ë Ë ä Ä ü Ü ö Ö ï Ï
    };
    for (const auto& escapes : kEscapes) {
        // A lead at the very end of the text is paired with the closing NUL, which is in no list,
        // so it stays as written.
        if (const std::size_t at = escapes.letters.find(letter); escapes.lead == lead && at != std::string_view::npos)
            return escapes.bytes[at];
    }
    return 0;
}

} // namespace

XmlParser::XmlParser() : ExpatWrapper(true) {
    // This already calls startElement(), which pushes the root on m_elementStack, so it has to run
    // after the members are built.
    feed("<start>", false);
}

XmlParser::~XmlParser() {
    // endElement() may run once more here, while the members still exist. After a failed load this
    // fails too, and the result is dropped.
    feed("</start>", true);
}

bool XmlParser::feed(std::string_view chunk, bool isFinal) {
    return XML_Parse(parser(), chunk.data(), static_cast<int>(chunk.size()), isFinal) != XML_STATUS_ERROR;
}

void XmlParser::parse(std::string_view description) {
    constexpr std::size_t kChunkSize = 512;
    m_controls.clear();
    description = description.substr(0, description.find('\0'));
    // Expat keeps an unfinished tag or character between calls, so a chunk may end anywhere. With
    // 1024 bytes the chunks start at 0, 512 and 1024, the last one empty, which substr() allows.
    for (std::size_t at = 0; at <= description.size(); at += kChunkSize) {
        if (!feed(description.substr(at, kChunkSize), false)) {
            // The line is counted from the start of the stream, so it includes the lines of
            // earlier loads.
            throw std::runtime_error(std::string(XML_ErrorString(XML_GetErrorCode(parser()))) + " at line " +
                                     std::to_string(XML_GetCurrentLineNumber(parser())));
        }
    }
}

// The rules are independent: a template inside a template is also a control.
void XmlParser::startElement(const char* name, const char** attributes) {
    // This must be a copy: the emplace_back() below may reallocate the stack and move its strings.
    const std::string parent = m_elementStack.empty() ? "" : m_elementStack.back();
    const std::string& element = m_elementStack.emplace_back(name);
    if (element == "encoding")
        readEncoding(attributes);
    if (parent == "parameters")
        readParameter(attributes);
    if (parent == "resources" && resourceType(element))
        readResource(element, attributes);
    if (element == "template")
        readTemplate(attributes);
    if (parent == "template")
        readControl(element, attributes);
}

void XmlParser::endElement(const char* name) {
    const std::string_view element = name;
    // Numbering waits for the closing tag because it sorts the whole list.
    if (element == "parameters")
        numberParameters();
    if (element == "container")
        m_nContainerId = -1;
    if (!m_elementStack.empty())
        m_elementStack.pop_back();
}

// The settings go into the default record, so they reach only the parameters read after this
// element, in this load and in later ones.
void XmlParser::readEncoding(const char** attributes) {
    forEachAttribute(attributes, [&](std::string_view name, std::string_view value) {
        if (name == "format" && value == "UTF8")
            m_defaultParameter.m_bUtf8 = 1;
        else if (name == "locale")
            copyText(m_defaultParameter.m_szLocale, value);
    });
}

void XmlParser::readParameter(const char** attributes) {
    ParameterRecord record = m_defaultParameter;
    forEachAttribute(attributes, [&](std::string_view name, std::string_view value) {
        if (name == "name")
            copyText(record.m_szName, value);
        else if (name == "friendlyName")
            copyText(record.m_szFriendlyName, value);
        else if (name == "label")
            copyText(record.m_szLabel, value);
        else if (name == "min")
            record.m_fMin = toNumber(value);
        else if (name == "max")
            record.m_fMax = toNumber(value);
        else if (name == "default")
            record.m_fValue = record.m_fDefault = toNumber(value);
        else if (name == "step")
            record.m_fStep = toNumber(value);
        else if (name == "size")
            record.m_nSize = toInteger(value);
        else if (name == "nTracks")
            record.m_nTracks = toInteger(value);
        else if (name == "style")
            record.m_nStyle = toStyle(value);
    });
    // Attributes come in any order, so this waits until all are read. It precedes the track
    // copies, which therefore share the first one's friendly name.
    if (!*record.m_szFriendlyName)
        copyText(record.m_szFriendlyName, record.m_szName);
    storeParameter(record);

    // The name is kept aside because each copy overwrites the record's own. With three tracks,
    // "vol" is stored as "vol", "vol1" and "vol2"; a count below 2 stores just "vol".
    const std::string firstName = record.m_szName;
    for (int track = 1; track < record.m_nTracks; ++track) {
        copyText(record.m_szName, firstName + std::to_string(track));
        storeParameter(record);
    }
}

void XmlParser::storeParameter(const ParameterRecord& record) {
    // A known name keeps its position, but its record is replaced whole: number and control fall
    // back to the defaults until numberParameters() and linkParameter() set them again.
    if (const int known = findParameter(record.m_szName); known >= 0)
        m_parameters[known] = record;
    else
        m_parameters.push_back(record);
}

void XmlParser::numberParameters() {
    // The sort has to be stable: records that compare equal keep their order, and linkParameter()
    // relies on track copies standing right behind their first.
    std::ranges::stable_sort(m_parameters, COpcodesBasis::compareStyle);
    for (int index = 0; index < getParameterCount(); ++index)
        m_parameters[index].m_nIndex = index;
}

void XmlParser::readResource(std::string_view element, const char** attributes) {
    ResourceRecord record;
    forEachAttribute(attributes, [&](std::string_view name, std::string_view value) {
        if (name == "name")
            record.name = value;
        else if (name == "path")
            record.path = value;
        else if (name == "id")
            record.id = toInteger(value);
    });
    // The first definition of a resource wins, whereas a repeated parameter replaces the earlier
    // one.
    if (findResource(record.name) >= 0)
        return;
    // A missing or negative id is derived from the list's length: the third resource gets 1003.
    if (record.id < 0)
        record.id = kFirstResourceId + getResourceCount();
    // A std::string cannot be built from null; startElement() calls this only for elements that
    // have a type.
    record.type = resourceType(element);
    m_resources.push_back(record);
}

void XmlParser::readTemplate(const char** attributes) {
    TemplateRecord record;
    forEachAttribute(attributes, [&](std::string_view name, std::string_view value) {
        if (name == "name")
            record.name = value;
        else if (name == "background")
            record.background = m_background = value;
    });
    // A template read again keeps its id and takes the new background, which is empty if none was
    // given.
    if (const int known = findTemplate(record.name); known >= 0) {
        m_templates[known].background = record.background;
    } else {
        record.id = kFirstTemplateId + static_cast<int>(m_templates.size());
        m_templates.push_back(record);
    }
}

void XmlParser::readControl(std::string_view element, const char** attributes) {
    // A container gets the new number itself, and so do the controls read after it until a
    // container closes or the next one opens.
    if (element == "container")
        m_nContainerId = ++m_nContainerCount;

    ControlRecord record;
    record.containerId = m_nContainerId;
    copyText(record.type, element);
    int linked = -1;
    forEachAttribute(attributes, [&](std::string_view name, std::string_view value) {
        if (name != "parameter") {
            readControlAttribute(record, name, value);
            return;
        }
        // This is a position in the list, which linkParameter() needs. The record stores the
        // parameter's number instead, and the two agree only once the list has been numbered.
        linked = findParameter(value);
        if (linked >= 0)
            record.parameterIndex = m_parameters[linked].m_nIndex;
        else
            std::printf("\nWarning: Parameter \"%s\" not found!\n", std::string(value).c_str());
    });

    // The name is known only after all attributes are read. A repeated name replaces the earlier
    // control at its position, and an empty name is matched like any other.
    record.controlIndex = findControl(record.name);
    if (record.controlIndex < 0) {
        record.controlIndex = getControlCount();
        m_controls.emplace_back();
    }
    m_controls[record.controlIndex] = record;
    if (linked >= 0)
        linkParameter(linked, record.controlIndex);
}

void XmlParser::readControlAttribute(ControlRecord& record, std::string_view name, std::string_view value) const {
    // This stands before the check for empty values, so an empty base goes through toNumber()
    // instead of keeping the default of 2.
    if (name == "base")
        record.base = toNumber(value);
    if (value.empty()) // for every other attribute, the same as leaving it out
        return;

    if (name == "name") {
        copyText(record.name, value);
    } else if (name == "style") {
        copyText(record.style, value);
    } else if (name == "size") {
        int size[4] = {};
        sys::parseInts(value, size);
        record.x = size[0];
        record.y = size[1];
        record.width = size[2];
        record.height = size[3];
    } else if (name == "fontsize") {
        record.fontSize = toInteger(value, record.fontSize);
    } else if (name == "fgColor") {
        copyText(record.fgColor, value);
    } else if (name == "bgColor") {
        copyText(record.bgColor, value);
    } else if (name == "background") {
        record.backgroundId = resourceId(value);
    } else if (name == "handle") {
        record.handleId = resourceId(value);
    } else if (name == "backgroundOver") {
        record.backgroundOverId = resourceId(value);
    } else if (name == "handleOver") {
        record.handleOverId = resourceId(value);
    } else if (name == "group") {
        copyText(record.group, value);
        // The record itself is not in the list yet, so the count of members already stored is its
        // position: 0 for the first, 2 for the third.
        record.groupPosition = countGroupControls(record.group);
    } else if (name == "ButtonText") {
        copyText(record.buttonText, value);
    } else if (name == "ToolTip") {
        copyText(record.toolTip, value);
        decodeToolTip(record);
        record.hasToolTip = true;
    } else if (name == "drawMode") {
        record.drawMode = toTruncatedNumber(value);
    } else if (name == "alpha") {
        record.alpha = toNumber(value);
    }
}

/// Links the parameter at `position` and its track copies, which follow it.
void XmlParser::linkParameter(int position, int controlIndex) {
    // The position must be valid, or the upper bound would fall below 1. A track count of 0 still
    // links one record, and a count of 4 at position 5 of 8 links the three that are left.
    const int count = std::clamp(m_parameters[position].m_nTracks, 1, getParameterCount() - position);
    for (ParameterRecord& record : std::span(m_parameters).subspan(position, count))
        record.m_nControl = controlIndex;
}

void XmlParser::decodeToolTip(ControlRecord& record) {
    char* out = record.toolTip;
    // Decoding in place works because the output never overtakes the input: an escape reads two
    // characters and writes one. In an unknown pair only the lead is copied, and the second
    // character is then examined as a possible lead itself.
    for (const char* in = record.toolTip; *in; ++out) {
        const char escaped = escapedByte(in[0], in[1]);
        *out = escaped ? escaped : *in;
        in += escaped ? 2 : 1;
    }
    *out = '\0';
}

void XmlParser::copyParameters(ParameterRecord* destination, int count) const {
    std::ranges::copy(firstOf(m_parameters, count), destination);
}

void XmlParser::copyControls(ControlRecord* destination, int count) const {
    std::ranges::copy(firstOf(m_controls, count), destination);
}

void XmlParser::copyResourceIds(int* destination, int count) const {
    // The destination needs room for the smaller of count and the list's length; a negative count
    // copies nothing.
    std::ranges::transform(firstOf(m_resources, count), destination, &ResourceRecord::id);
}

int XmlParser::getBackgroundResourceId() const {
    // The name is looked up at each call, so the resource may be defined after the template that
    // names it.
    return resourceId(m_background);
}

int XmlParser::resourceId(std::string_view name) const {
    const int position = findResource(name);
    return position >= 0 ? m_resources[position].id : -1;
}

int XmlParser::findParameter(std::string_view name) const {
    return positionOf(m_parameters, &ParameterRecord::m_szName, name);
}

int XmlParser::findResource(std::string_view name) const {
    return positionOf(m_resources, &ResourceRecord::name, name);
}

int XmlParser::findTemplate(std::string_view name) const {
    return positionOf(m_templates, &TemplateRecord::name, name);
}

int XmlParser::findControl(std::string_view name) const {
    return positionOf(m_controls, &ControlRecord::name, name);
}

int XmlParser::countGroupControls(std::string_view group) const {
    return static_cast<int>(
        std::ranges::count_if(m_controls, [&](const ControlRecord& record) { return group == record.group; }));
}
