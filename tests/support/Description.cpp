/*
 * Reads the product's control records from its enciphered resource and turns control names or plot
 * values into points for the tests.
 */
#include "tests/support/Description.h"

#include <cmath>
#include <stdexcept>

#include "platform/system/Resources.h"
#include "uidesc/Cast256Key.h"
#include "uidesc/XmlParser.h"

const std::vector<ControlRecord>& test::productControls() {
    // Built at the first call and kept, so later calls hand out the same records; an empty result
    // from the lookup throws in value().
    static const std::vector<ControlRecord> controls = [] {
        std::string plain;
        decipherStream(Cast256Key(kUIDescriptionKey.data()), sys::findResource("BINARY", 2001).value(), plain);
        XmlParser reader;
        reader.parse(plain);
        std::vector<ControlRecord> records(reader.getControlCount());
        reader.copyControls(records.data(), reader.getControlCount());
        return records;
    }();
    return controls;
}

sys::Point test::centreOf(const std::string& name) {
    for (const ControlRecord& control : productControls()) {
        if (name == control.name)
            return sys::Rect::fromSize(control.x, control.y, control.width, control.height).centre();
    }
    throw std::runtime_error("no control " + name);
}

sys::Point test::plotPoint(double hz, double gainDb) {
    // 200 Hz at 20 dB: 41.5 + 95 gives 136, and 95.5 - 45 gives 50.
    return {static_cast<int>(std::floor(41.5 + 95 * std::log10(hz / 20))),
            static_cast<int>(std::floor(95.5 - 2.25 * gainDb))};
}
