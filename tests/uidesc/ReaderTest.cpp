/*
 * Feeds small documents to the XML reader and checks the parameter, resource and control records
 * it hands out. The fixture keeps one reader for a whole test, so a second load shows which state
 * starts afresh and which carries over. Parameters and controls are replaced by each load, while
 * resources and the numbering of containers go on from the last one.
 */
#include <gtest/gtest.h>

#include "platform/system/Text.h"
#include "uidesc/XmlParser.h"

namespace {

struct Reader : testing::Test {
    void load(const std::string& text) {
        // Throws on malformed text, and then the two vectors below keep what an earlier load gave
        // them.
        reader.parse(text);
        parameters.resize(reader.getParameterCount());
        reader.copyParameters(parameters.data(), reader.getParameterCount());
        controls.resize(reader.getControlCount());
        reader.copyControls(controls.data(), reader.getControlCount());
    }

    template <typename Field>
    std::vector<Field> each(Field ControlRecord::*field) const {
        std::vector<Field> values;
        for (const ControlRecord& control : controls)
            values.push_back(control.*field);
        return values;
    }

    XmlParser reader;
    std::vector<ParameterRecord> parameters;
    std::vector<ControlRecord> controls;
};

TEST_F(Reader, ReadsAParameter) {
    load(R"(<encoding format="UTF-8"/><parameters><p name="Plain" min="junk"/>
            <other><encoding format="UTF8" locale="de"/></other>
            <p name="Gain" label="dB" min="-20" max=" 2e1x" default="3" step="0.05" size="8" style="automatable"
               unknown="1"/></parameters>)");
    ASSERT_EQ(parameters.size(), 3u) << "every child of parameters is one";
    const ParameterRecord &plain = parameters[0], &gain = parameters[2];
    // An unreadable minimum counts as 0, and what is not given falls back to a maximum of 1 and a
    // step of 0.1.
    EXPECT_EQ(std::tuple(plain.m_fMin, plain.m_fMax, plain.m_fStep, plain.m_bUtf8), std::tuple(0, 1, 0.1f, 0));
    // " 2e1x" reads as 20: leading space is skipped and the rest after the number ignored. The
    // value starts at the default, and the encoding read just before applies to this parameter.
    EXPECT_EQ(
        std::tuple(gain.m_fMin, gain.m_fMax, gain.m_fValue, gain.m_fDefault, gain.m_fStep, gain.m_nSize, gain.m_bUtf8),
        std::tuple(-20, 20, 3, 3, 0.05f, 8, 1));
    // Without a friendlyName the name takes its place.
    EXPECT_EQ(std::string(gain.m_szFriendlyName) + gain.m_szLabel + gain.m_szLocale, "GaindBde");
}

TEST_F(Reader, NumbersParametersByStyleAndLinksTracks) {
    const std::string text = R"(<parameters><p name="D" style="odd"/><p name="C" style="external"/>
        <p name="Out" friendlyName="Level" nTracks="3" style="automatable"/><p name="B" style="controlable"/>
        <p name="A" nTracks="1"/></parameters><template><k name="x"/><k name="y" parameter="Out"/></template>)";
    // The second pass would show parameters left over from the first, or numbers that run on.
    for (int pass = 0; pass < 2; ++pass) {
        load(text);
        std::string summary;
        for (const ParameterRecord& p : parameters)
            summary += std::to_string(p.m_nIndex) + p.m_szName + (p.m_nControl == 1 ? "* " : " ");
        // The order is by style: none, automatable, controlable, external, then unknown ones.
        // Three tracks become Out, Out1 and Out2 with indices in a row, and the star marks those
        // whose m_nControl is 1.
        EXPECT_EQ(summary, "0A 1Out* 2Out1* 3Out2* 4B 5C 6D ");
        EXPECT_STREQ(parameters[3].m_szFriendlyName, "Level");
        // A control names the parameter and gets the index of its first track; one that names none
        // gets -1.
        EXPECT_EQ(each(&ControlRecord::parameterIndex), (std::vector{-1, 1}));
    }
}

TEST_F(Reader, NumbersResourcesAndKeepsTheFirstOfAName) {
    // Before anything is loaded there is no background.
    EXPECT_EQ(reader.getBackgroundResourceId(), -1);
    load(R"(<resources><png name="a"/><bitmap name="b" id="0"/><png name="a" id="9"/><sound name="s"/>
            <icon name="c"/></resources><template name="t" background="c"/>)");
    load(R"(<resources><cursor name="d"/></resources><template name="t"/>)");
    std::vector ids(5, -7);
    reader.copyResourceIds(ids.data(), 5);
    // Four ids are written, and the fifth entry keeps its -7. The second "a" and the sound add
    // none, and an explicit id of 0 is valid. "c" is third in the list and gets 1003, as "b" uses
    // up a place despite its own id; the second load goes on with 1004.
    EXPECT_EQ(ids, (std::vector{1001, 0, 1003, 1004, -7}));
    // The second template names no background, so the one from the first load stays.
    EXPECT_EQ(reader.getBackgroundResourceId(), 1003);
}

TEST_F(Reader, ReadsAControl) {
    load(R"(<resources><png name="a"/><png name="b"/></resources><template>
            <Knob name="k" size="10,20,-1,-1" style="top" fontsize="9" fgColor="1,2" bgColor="3" background="b"
                  handle="a" backgroundOver="missing" handleOver="b" ButtonText="Go" ToolTip="caf/e" base="10"
                  drawMode="-2.9" alpha="0.5"/>
            <bare size="5,x,7,8" ToolTip="" name=")" +
         std::string(70, 'n') + R"("/></template>)");
    const ControlRecord &c = controls.at(0), &bare = controls.at(1);
    // The fraction of drawMode is cut off towards zero, so -2.9 becomes -2.
    EXPECT_EQ(std::tuple(c.x, c.y, c.width, c.height, c.fontSize, c.drawMode, c.base, c.alpha),
              std::tuple(10, 20, -1, -1, 9, -2, 10, 0.5f));
    // An image that is not among the resources gives -1, like one that is not named.
    EXPECT_EQ(std::tuple(c.backgroundId, c.handleId, c.backgroundOverId, c.handleOverId),
              std::tuple(1002, 1001, -1, 1002));
    EXPECT_EQ(std::string(c.type) + c.style + c.fgColor + c.bgColor + c.buttonText + c.toolTip, "Knobtop1,23Gocaf\xE9");
    // The "x" ends the reading of the size, so the width stays 0 although a 7 follows. An empty
    // tooltip counts as none, and the base defaults to 2.
    EXPECT_EQ(std::tuple(bare.x, bare.width, bare.base, bare.hasToolTip, c.hasToolTip),
              std::tuple(5, 0, 2, false, true));
    // Longer names are cut to 63 characters.
    EXPECT_EQ(bare.name, std::string(63, 'n'));
}

TEST_F(Reader, PlacesControlsByNameGroupAndContainer) {
    const std::string text = R"(<template><a name="1" group="g"/><a name="2"/><a name="3" group="g"/>
        <container name="4"><template name="inner"><a name="5" group="g"/></template></container>
        <b name="2"/><template name="6"/></template>)";
    load(text);
    // Eight elements inside the outer template make six records: the second "2" takes the place of
    // the first, and the template within the container gets none.
    EXPECT_EQ(each(&ControlRecord::controlIndex), (std::vector{0, 1, 2, 3, 4, 5}));
    // Positions count through the whole document, so the "g" inside the container follows the two
    // outside it.
    EXPECT_EQ(each(&ControlRecord::groupPosition), (std::vector{0, -1, 1, -1, 2, -1}));
    // The container carries the same id as the control inside it; -1 means outside of any.
    EXPECT_EQ(each(&ControlRecord::containerId), (std::vector{-1, -1, -1, 1, 1, -1}));
    EXPECT_EQ(std::string(controls[1].type) + controls[5].type, "btemplate");
    load(text);
    // Container ids are not reset between loads, so the same document now gets 2.
    EXPECT_EQ(each(&ControlRecord::containerId), (std::vector{-1, -1, -1, 2, 2, -1}));
}

TEST_F(Reader, WarnsOfAnUnknownParameterAndReadsOn) {
    testing::internal::CaptureStdout();
    load(R"(<template><k name="a" parameter="Nope"/><k name="b"/></template>)");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nWarning: Parameter \"Nope\" not found!\n");
    // The control with the unknown parameter is kept, merely without a link.
    EXPECT_EQ(each(&ControlRecord::parameterIndex), (std::vector{-1, -1}));
}

TEST_F(Reader, GetsTheLastElementWhereverTheChunksFall) {
    // Each step moves the last element by one byte, so that a boundary between chunks gets to fall
    // at different places within it.
    for (int padding = 0; padding < 1100; ++padding) {
        // With odd padding a zero byte and a '<' follow the document. Reading has to stop at the
        // zero, since the '<' would be an error.
        load("<template><k name='a' ignored='" + std::string(padding, 'x') + "'/><k name='b'/></template>" +
             std::string(padding % 2, '\0') + std::string(padding % 2, '<'));
        ASSERT_EQ(controls.size(), 2u) << padding;
    }
}

TEST_F(Reader, AnErrorKeepsWhatWasReadAndFailsEveryLaterLoad) {
    try {
        load("<template><k name='a'/>\n</wrong>");
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "mismatched tag at line 2");
    }
    // Asks the reader itself, because the exception left load() before the records were copied.
    EXPECT_EQ(reader.getControlCount(), 1);
    // The document is well-formed, so it is the earlier error that makes this fail.
    EXPECT_THROW(load("<fine/>"), std::runtime_error);
}

TEST(ToolTip, DecodesEscapesInOnePass) {
    const std::pair<const char*, const char*> cases[] = {
        {R"(\n\e\E\a\A\u\U)", "\nèÈàÀùÙ"},      {"/e/E/a/A/u/U/o/O/c/C", "éÉáÁûÛôÔçÇ"}, {"!e!E!a", "êÊ!a"},
        {"%e%E%a%A%u%U%o%O%i%I", "ëËäÄüÜöÖïÏ"}, {R"(\\n%%e 50%)", "\\\n%ë 50%"},        {"dB/oct", "dBôct"},
    };
    for (const auto& [text, want] : cases) {
        ControlRecord record;
        sys::copyText(record.toolTip, text);
        XmlParser::decodeToolTip(record);
        // The record holds one byte per accented letter, so it is converted before it is compared
        // with the UTF-8 literals.
        EXPECT_EQ(sys::toValidUtf8(record.toolTip), want);
    }
}

} // namespace
