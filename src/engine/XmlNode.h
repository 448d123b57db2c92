#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "engine/Result.h"

namespace engine {

// One element (or the document) of a parsed XmlDocument. Keeps its document alive, so nodes
// may outlive the XmlDocument value they came from.
class XmlNode {
public:
    XmlNode(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node node)
        : document_(std::move(document)), node_(node) {}

    std::string Name() const { return node_.name(); }
    // The text directly inside the element (its first text or CDATA child).
    std::string Text() const { return node_.text().get(); }
    std::optional<std::string> Attribute(std::string_view name) const;
    std::string AttributeOr(std::string_view name, std::string_view fallback) const;
    // Child elements, all or only those with `name`.
    std::vector<XmlNode> Children(std::string_view name = {}) const;

    // XPath relative to this node; an expression that does not compile is a Failure.
    Result<std::vector<XmlNode>> Select(std::string_view xpath) const;
    // The first match in document order, or none.
    Result<std::optional<XmlNode>> SelectFirst(std::string_view xpath) const;

    const pugi::xml_node& raw() const { return node_; }

private:
    std::shared_ptr<const pugi::xml_document> document_;
    pugi::xml_node node_;
};

}  // namespace engine
