/*
 * Parses whole documents with a listener that writes down what each callback receives, and
 * compares the record. Events with a handler of their own go to one string and everything else to
 * another, so an event that takes the wrong way shows up in either.
 */
#include <gtest/gtest.h>

#include "uidesc/ExpatWrapper.h"

namespace {

struct Listener : ExpatWrapper {
    explicit Listener(std::string_view document) : ExpatWrapper(true) {
        // Parsing starts in this constructor's body, when the strings exist and the overrides
        // below are in effect; from the base constructor they would not be reached.
        XML_Parse(parser(), document.data(), static_cast<int>(document.size()), true);
        error = XML_GetErrorCode(parser());
    }

    void startElement(const char* name, const char** attributes) override {
        // Takes the first attribute without a check, so every element in these documents needs at
        // least one.
        heard += std::string("<") + name + ' ' + attributes[0] + '>';
    }
    void endElement(const char*) override { heard += "</>"; }
    void charData(const char* text, int length) override { heard.append(text, length); }
    void processingInstruction(const char* target, const char* data) override { heard += std::string(target) + data; }
    void notationDecl(const char* name, const char*, const char*, const char*) override { heard += name; }
    void unparsedEntityDecl(const char* name, const char*, const char*, const char*, const char*) override {
        heard += name;
    }
    void defaultHandler(const char* text, int length) override { leftOver.append(text, length); }

    std::string heard, leftOver;
    XML_Error error;
};

TEST(ExpatWrapper, RoutesEachEventToItsHandler) {
    const Listener listener(
        R"(<!DOCTYPE d [<!ENTITY e "expanded"><!NOTATION N SYSTEM "n"><!ENTITY U SYSTEM "u" NDATA N>]>
<p:d xmlns:p="uri">text&e;<?do it?><!--note--></p:d>)");
    EXPECT_EQ(listener.heard, "NU<p:d xmlns:p>textdoit</>");
    // With a default handler set this way, Expat passes the reference on unexpanded. Parts of the
    // DOCTYPE arrive here too, so just the end is compared.
    EXPECT_TRUE(listener.leftOver.ends_with("&e;<!--note-->")) << listener.leftOver;
}

TEST(ExpatWrapper, RefusesADocumentThatDependsOnAnother) {
    // The document names an external DTD and does not declare itself standalone, so parsing stops
    // with this error. The empty attribute is there for the listener.
    EXPECT_EQ(Listener(R"(<!DOCTYPE d SYSTEM "d.dtd"><d a=""/>)").error, XML_ERROR_NOT_STANDALONE);
}

} // namespace
