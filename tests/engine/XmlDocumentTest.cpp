/*
 * Parses a small string table held in memory and checks reading nodes, selecting them by XPath and
 * reporting failures. Both tests share one literal, so the expected counts and positions depend on
 * which elements it holds and in what order.
 */
#include <gtest/gtest.h>

#include "engine/XmlDocument.h"

using engine::XmlDocument;

namespace {
// The declaration follows the opening parenthesis directly, because XML allows nothing, not even a
// blank line, before it.
constexpr const char* kTable = R"(<?xml version="1.0" encoding="utf-8"?>
<strings lang="en">
  <string name="play">Play</string>
  <string name="lives_full">Full!</string>
  <string name="empty"></string>
  <group name="shop"><string name="buy"><![CDATA[Buy <now>]]></string></group>
</strings>)";
}

TEST(XmlDocument, SelectsNodesAndReadsThem) {
    auto doc = XmlDocument::Parse(kTable);
    ASSERT_TRUE(doc) << doc.error();
    EXPECT_EQ(doc->Root().Name(), "strings");
    EXPECT_EQ(doc->Root().Attribute("lang"), "en");
    EXPECT_FALSE(doc->Root().Attribute("missing"));
    EXPECT_EQ(doc->Root().AttributeOr("missing", "x"), "x");
    EXPECT_EQ(doc->Root().Children("string").size(), 3u);
    // Direct children are three strings and one group; the nested "buy" is not counted here,
    // though "//string" below reaches it as its fourth hit.
    EXPECT_EQ(doc->Root().Children().size(), 4u);

    auto all = doc->Select("//string");
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 4u);
    EXPECT_EQ((*all)[3].Text(), "Buy <now>");

    auto one = doc->SelectFirst("/strings/string[@name='lives_full']");
    ASSERT_TRUE(one && *one);
    EXPECT_EQ((*one)->Text(), "Full!");
    auto none = doc->SelectFirst("//string[@name='nope']");
    // A query that matches nothing still succeeds: the outer check tells whether the XPath ran,
    // the inner one whether a node was found.
    ASSERT_TRUE(none);
    EXPECT_FALSE(*none);

    // Relative to a node, and an attribute hit stands for its element.
    auto group = doc->SelectFirst("//group");
    ASSERT_TRUE(group && *group);
    auto inner = (*group)->Select("string/@name");
    ASSERT_TRUE(inner);
    ASSERT_EQ(inner->size(), 1u);
    EXPECT_EQ((*inner)[0].Attribute("name"), "buy");
}

TEST(XmlDocument, BrokenTextAndBadXPathAreFailures) {
    for (const char* bad : {"", "<a>", "<a></b>", "no xml at all"}) {
        auto doc = XmlDocument::Parse(bad);
        EXPECT_FALSE(doc) << bad;
        EXPECT_FALSE(doc.error().empty());
    }
    auto doc = XmlDocument::Parse(kTable);
    ASSERT_TRUE(doc);
    auto query = doc->Select("//string[@name=");
    EXPECT_FALSE(query);
    // The unclosed predicate has to be reported as an XPath error, not as an empty result.
    EXPECT_NE(query.error().find("XPath"), std::string::npos);
}
