#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Result.h"
#include "engine/XmlNode.h"

namespace engine {

// A parsed XML text (pugixml underneath). Entities of a DOCTYPE are never expanded.
class XmlDocument {
public:
    // A text that is not well-formed XML is a Failure naming the place and the reason.
    static Result<XmlDocument> Parse(std::string_view text);

    // The document node: XPath from here may be absolute ("/strings/string").
    XmlNode Document() const { return XmlNode(document_, *document_); }
    // The top element.
    XmlNode Root() const { return XmlNode(document_, document_->document_element()); }

    Result<std::vector<XmlNode>> Select(std::string_view xpath) const { return Document().Select(xpath); }
    Result<std::optional<XmlNode>> SelectFirst(std::string_view xpath) const {
        return Document().SelectFirst(xpath);
    }

private:
    explicit XmlDocument(std::shared_ptr<const pugi::xml_document> document)
        : document_(std::move(document)) {}
    std::shared_ptr<const pugi::xml_document> document_;
};

}  // namespace engine
