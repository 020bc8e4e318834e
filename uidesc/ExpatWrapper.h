#pragma once

#include <expat.h>

#include "platform/system/Handle.h"

/// Owns an expat parser and turns its callbacks into virtual operations, which do nothing by default.
/// Texts are UTF-8. Names arrive with their namespace prefix, and internal entities in content are not expanded.
class ExpatWrapper {
public:
    /// Throws std::bad_alloc when expat cannot create the parser.
    explicit ExpatWrapper(bool createParser);
    virtual ~ExpatWrapper() = default;
    ExpatWrapper(const ExpatWrapper&) = delete;
    ExpatWrapper& operator=(const ExpatWrapper&) = delete;

protected:
    /// `attributes` holds names and values in turn, and ends with null.
    virtual void startElement(const char* /*name*/, const char** /*attributes*/) {}
    virtual void endElement(const char* /*name*/) {}
    virtual void charData(const char* /*text*/, int /*length*/) {}
    virtual void processingInstruction(const char* /*target*/, const char* /*data*/) {}
    /// Gets whatever no other handler takes.
    virtual void defaultHandler(const char* /*text*/, int /*length*/) {}
    /// 0 refuses a document that depends on another.
    virtual int notStandaloneHandler() { return 0; }
    virtual void unparsedEntityDecl(const char* /*name*/, const char* /*base*/, const char* /*systemId*/,
                                    const char* /*publicId*/, const char* /*notation*/) {}
    virtual void notationDecl(const char* /*name*/, const char* /*base*/, const char* /*systemId*/,
                              const char* /*publicId*/) {}
    virtual void startNamespace(const char* /*prefix*/, const char* /*uri*/) {}
    virtual void endNamespace(const char* /*prefix*/) {}

    /// Null when constructed without one.
    XML_Parser parser() const { return m_parser.get(); }

private:
    /// The function that expat calls for one handler.
    template <auto handler, typename... Arguments>
    static auto callback(void* self, Arguments... arguments) {
        return (static_cast<ExpatWrapper*>(self)->*handler)(arguments...);
    }

    sys::Handle<XML_Parser, XML_ParserFree> m_parser;
};
