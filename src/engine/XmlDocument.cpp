/*
 * Parses XML text into one shared pugixml tree, which the XmlDocument and the nodes taken from it
 * own together.
 */
#include "engine/XmlDocument.h"

#include <string>

namespace engine {

Result<XmlDocument> XmlDocument::Parse(std::string_view text) {
    auto document = std::make_shared<pugi::xml_document>();
    // load_buffer parses its own copy, so the caller's text may go away afterwards.
    pugi::xml_parse_result parsed = document->load_buffer(text.data(), text.size(), pugi::parse_default);
    if (!parsed) {
        return Failure{"XML does not parse at offset " + std::to_string(parsed.offset) + ": " +
                       parsed.description()};
    }
    if (!document->document_element()) return Failure{"XML has no element"};
    return XmlDocument(std::move(document));
}

}  // namespace engine
