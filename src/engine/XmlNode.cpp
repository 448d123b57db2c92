/*
 * Reads a pugixml tree through small value nodes. Each node handed out carries the shared document
 * pointer along, because a bare pugi::xml_node only points into the tree. XPath runs in two
 * stages, compile then select, and an xpath_exception from either comes back as a Failure, so
 * callers need no try block for it.
 */
#include "engine/XmlNode.h"

namespace engine {

namespace {

// Compiles `xpath`; pugixml throws on a bad expression when built with exceptions and reports
// it in the result otherwise, so both are handled.
Result<std::shared_ptr<pugi::xpath_query>> Compile(std::string_view xpath) {
    try {
        auto query = std::make_shared<pugi::xpath_query>(std::string(xpath).c_str());
        if (!query->result()) {
            return Failure{"Bad XPath '" + std::string(xpath) + "': " + query->result().description()};
        }
        return query;
    } catch (const pugi::xpath_exception& ex) {
        return Failure{"Bad XPath '" + std::string(xpath) + "': " + ex.what()};
    }
}

}  // namespace

std::optional<std::string> XmlNode::Attribute(std::string_view name) const {
    pugi::xml_attribute a = node_.attribute(std::string(name).c_str());
    // Absent and empty differ: a="" gives an empty string, and AttributeOr then returns that
    // instead of the fallback.
    if (!a) return std::nullopt;
    return std::string(a.value());
}

std::string XmlNode::AttributeOr(std::string_view name, std::string_view fallback) const {
    return Attribute(name).value_or(std::string(fallback));
}

std::vector<XmlNode> XmlNode::Children(std::string_view name) const {
    std::vector<XmlNode> out;
    for (pugi::xml_node child : node_.children()) {
        // Text, CDATA and comments are children too in pugixml and are passed over.
        if (child.type() != pugi::node_element) continue;
        if (!name.empty() && name != child.name()) continue;
        out.emplace_back(document_, child);
    }
    return out;
}

Result<std::vector<XmlNode>> XmlNode::Select(std::string_view xpath) const {
    auto query = Compile(xpath);
    if (!query) return Failure{query.error()};
    std::vector<XmlNode> out;
    try {
        for (const pugi::xpath_node& hit : node_.select_nodes(**query)) {
            // An attribute hit stands for its element.
            out.emplace_back(document_, hit.node() ? hit.node() : hit.parent());
        }
    } catch (const pugi::xpath_exception& ex) {
        // An expression such as count(item) compiles but yields a number, which pugixml refuses to
        // select from.
        return Failure{"XPath '" + std::string(xpath) + "' does not select nodes: " + ex.what()};
    }
    return out;
}

Result<std::optional<XmlNode>> XmlNode::SelectFirst(std::string_view xpath) const {
    auto all = Select(xpath);
    if (!all) return Failure{all.error()};
    // No match is a success holding an empty optional, distinct from a Failure.
    if (all->empty()) return std::optional<XmlNode>();
    return std::optional<XmlNode>(all->front());
}

}  // namespace engine
