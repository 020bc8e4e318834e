/*
 * Creates the expat parser and registers a static function for each kind of event, which finds its
 * object through the user data and calls the virtual method. An object built without a parser
 * registers nothing.
 */
#include "uidesc/ExpatWrapper.h"

#include <new>

ExpatWrapper::ExpatWrapper(bool createParser) {
    if (!createParser)
        return;
    m_parser.reset(XML_ParserCreate(nullptr));
    if (!m_parser)
        throw std::bad_alloc();

    // Expat hands this pointer to the callbacks, so the object must keep its address; the deleted
    // copy operations see to that.
    XML_SetUserData(parser(), this);
    XML_SetElementHandler(parser(), callback<&ExpatWrapper::startElement>, callback<&ExpatWrapper::endElement>);
    XML_SetCharacterDataHandler(parser(), callback<&ExpatWrapper::charData>);
    XML_SetProcessingInstructionHandler(parser(), callback<&ExpatWrapper::processingInstruction>);
    // Unlike XML_SetDefaultHandlerExpand, this call makes expat pass internal entity references on
    // unexpanded.
    XML_SetDefaultHandler(parser(), callback<&ExpatWrapper::defaultHandler>);
    XML_SetUnparsedEntityDeclHandler(parser(), callback<&ExpatWrapper::unparsedEntityDecl>);
    XML_SetNotationDeclHandler(parser(), callback<&ExpatWrapper::notationDecl>);
    XML_SetNotStandaloneHandler(parser(), callback<&ExpatWrapper::notStandaloneHandler>);
    XML_SetNamespaceDeclHandler(parser(), callback<&ExpatWrapper::startNamespace>,
                                callback<&ExpatWrapper::endNamespace>);
#if VANTOR_EXPAT_DEFERS_REPARSING
    // Otherwise expat may hold elements back until a final chunk, which a stream that stays open never feeds.
    XML_SetReparseDeferralEnabled(parser(), XML_FALSE);
#endif
}
