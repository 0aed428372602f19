#include <gtest/gtest.h>

#include "ZRMCoreKit/ZRMCoreKit_Lib/Url/ZRMUrl.h"

namespace {

ZRMUrl url(std::string_view text) {
    return ZRMUrl::fromText(text).value();
}

}  // namespace

TEST(ZRMUrl, KeepsItsTextUnchanged) {
    for (const auto* text : {"https://Example.com:8443/a%20b?c=d#e", "abc", "/abc", "?a=b", "",
                             "mailto:ann@example.com", "//host/path"}) {
        EXPECT_EQ(url(text).absoluteString(), text);
    }
}

TEST(ZRMUrl, IsAbsentForATextThatIsNone) {
    for (const auto* text :
         {"http://a b", "http://[::1", "%zz", "a\\b", "http://ex\xC3\xA4mple.com", "1http://a",
          "a\nb", "http://a:b/", "<a>", "http://a/%2"}) {
        EXPECT_FALSE(ZRMUrl::fromText(text)) << text;
    }
}

TEST(ZRMUrl, ReadsScheme) {
    EXPECT_EQ(url("https://example.com").scheme(), "https");
    EXPECT_EQ(url("HTTP://example.com").scheme(), "HTTP");
    EXPECT_EQ(url("httpx:abc").scheme(), "httpx");
    EXPECT_EQ(url("abc").scheme(), std::nullopt);
    EXPECT_EQ(url("//example.com").scheme(), std::nullopt);
    EXPECT_EQ(url("").scheme(), std::nullopt);
}

TEST(ZRMUrl, ReadsHost) {
    EXPECT_EQ(url("https://user:secret@example.com:8443/path").host(), "example.com");
    EXPECT_EQ(url("https://[2001:db8::1]:443/").host(), "2001:db8::1");
    EXPECT_EQ(url("https://127.0.0.1").host(), "127.0.0.1");
    EXPECT_EQ(url("https://ex%41mple.com").host(), "exAmple.com");
    EXPECT_EQ(url("//example.com/path").host(), "example.com");
    EXPECT_EQ(url("file:///path").host(), std::nullopt);
    EXPECT_EQ(url("mailto:ann@example.com").host(), std::nullopt);
    EXPECT_EQ(url("example.com").host(), std::nullopt);
}

TEST(ZRMUrl, FindsTheFirstQueryItemOfAName) {
    const auto example = url("https://example.com/stat?x=1&cid=bank%20a&cid=other#cid=no");
    EXPECT_EQ(example.queryItem("cid"), "bank a");
    EXPECT_EQ(example.queryItem("x"), "1");
    EXPECT_EQ(example.queryItem("y"), std::nullopt);
    EXPECT_EQ(example.queryItem("CID"), std::nullopt);
    EXPECT_EQ(url("https://example.com/cid=1").queryItem("cid"), std::nullopt);
}

TEST(ZRMUrl, QueryItemsMayBeEmptyOrWithoutValue) {
    EXPECT_EQ(url("?cid=").queryItem("cid"), "");
    EXPECT_EQ(url("?cid").queryItem("cid"), std::nullopt);
    EXPECT_EQ(url("?cid&cid=x").queryItem("cid"), std::nullopt);
    EXPECT_EQ(url("?=x").queryItem(""), "x");
    EXPECT_EQ(url("?a=b=c").queryItem("a"), "b=c");
    EXPECT_EQ(url("abc").queryItem("cid"), std::nullopt);
}

TEST(ZRMUrl, AnEmptyQueryHasNoItems) {
    for (const auto* text : {"https://example.com?#fragment", "?", "?&", "?&&x=1"}) {
        EXPECT_EQ(url(text).queryItem("cid"), std::nullopt) << text;
    }
    EXPECT_EQ(url("?&&cid=1&").queryItem("cid"), "1");
}

TEST(ZRMUrl, QueryItemsArePercentDecodedAndPlusStands) {
    EXPECT_EQ(url("?a%62=1%2B2+3%C3%A4").queryItem("ab"), "1+2+3ä");
    EXPECT_EQ(url("?a=%FF").queryItem("a"), std::nullopt);
}

TEST(ZRMUrl, CopiesAreEqual) {
    const auto one = url("https://example.com");
    const auto copy = one;
    EXPECT_EQ(one, copy);
    EXPECT_NE(one, url("https://example.org"));
}
