/*
 * Exercises Url from text to parts and back to text. The tests parse literals, then compare the
 * parts read from the result, the refusal of malformed input, or the text of a changed copy. Two
 * distinctions run through them: encoded against decoded text, and a part that is absent (nullopt)
 * against one that is present but empty.
 */
#include "OrreryCore/Url.h"

#include <gtest/gtest.h>

namespace OrreryCore {
namespace {

TEST(Url, SplitsEveryComponentInItsEncodedForm) {
    const auto url = Url::parse("https://us%65r:pw@Host.example:8443/a%20b/c?x=1&y#frag");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme(), "https");
    EXPECT_EQ(url->user(), "us%65r");
    EXPECT_EQ(url->password(), "pw");
    EXPECT_EQ(url->host(), "Host.example");
    EXPECT_EQ(url->port(), "8443");
    EXPECT_EQ(url->path(), "/a%20b/c");
    EXPECT_EQ(url->decodedPath(), "/a b/c");
    EXPECT_EQ(url->query(), "x=1&y");
    EXPECT_EQ(url->fragment(), "frag");
    // The root slash is a component of its own, and the others come decoded: "/a%20b/c" gives "/",
    // "a b" and "c".
    EXPECT_EQ(url->pathComponents(), (std::vector<std::string>{"/", "a b", "c"}));

    const auto bare = Url::parse("scheme://callback");
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->user() || bare->password() || bare->port() || bare->query() || bare->fragment());
    EXPECT_EQ(bare->path(), "");

    const auto emptyPort = Url::parse("https://host:/");
    ASSERT_TRUE(emptyPort);
    EXPECT_EQ(emptyPort->port(), "");  // a ":" after the host counts as a port
    // Without "//" there is no authority, so the "@" belongs to the path and no host is reported.
    EXPECT_EQ(Url::parse("mailto:someone@example.com")->host(), std::nullopt);
}

TEST(Url, RefusesWhatTheGrammarDoesNotAllow) {
    for (const char* text : {"", "no scheme", "relative/path", "/abs", "1http://x", "ht tp://x", "https://x y",
                             "https://x/\xc3\xa9", "https://x/%zz", "https://x/%4", "https://x:99999",
                             "https://x:8a", "https://a@b@c", "https://[::1", "https://x/{}", "https://x/a\\b",
                             "https://x/#a#b", "https://x/\x7f", "https://x/a\nb"}) {
        EXPECT_FALSE(Url::parse(text)) << text;
    }
    EXPECT_TRUE(Url::parse("https://[::1]:8080/x"));
}

TEST(Url, QueryItemsTellAMissingValueFromAnEmptyOne) {
    // Names are decoded as well as values: "%66rom" becomes "from". "%3D" is decoded only after
    // the split at "=", and "+" stays a plus, not a space.
    const auto items = Url::parse("x://h?error&ticket=&state=a%3Db+c&%66rom=1")->queryItems();
    ASSERT_TRUE(items);
    const std::vector<Url::QueryItem> expected = {
        {"error", std::nullopt}, {"ticket", ""}, {"state", "a=b+c"}, {"from", "1"}};
    EXPECT_EQ(*items, expected);

    EXPECT_EQ(Url::parse("x://h")->queryItems(), std::nullopt);
    // A bare "?" is a query with no items, unlike no "?" at all.
    EXPECT_EQ(Url::parse("x://h?")->queryItems(), std::vector<Url::QueryItem>{});
    EXPECT_EQ(Url::parse("x://h?a=%FF")->queryItems(), std::nullopt);  // not UTF-8
}

TEST(Url, AppendsPathComponentsWithOneSlash) {
    const struct {
        const char* base;
        const char* component;
        const char* expected;
    } cases[] = {
        {"https://h", "p", "https://h/p"},
        {"https://h/", "p", "https://h/p"},
        {"https://h/a", "b/c", "https://h/a/b/c"},
        {"https://h/a", "b/", "https://h/a/b/"},
        {"https://h", "a b?%", "https://h/a%20b%3F%25"},
        {"https://h?q=1", "p", "https://h/p?q=1"},
    };
    for (const auto& c : cases) {
        // The component is added to the path, ahead of any query. Its "/" still separates, while
        // "?" and "%" are escaped, so they cannot start a query or an escape. Each base must
        // parse, as the result is used unchecked.
        EXPECT_EQ(Url::parse(c.base)->appendingPathComponent(c.component).text(), c.expected) << c.base;
    }
}

TEST(Url, RebuildsWithOtherSchemeAndQuery) {
    const auto url = *Url::parse("https://u@h:1/p?q#f");
    EXPECT_EQ(url.withScheme("macappstore")->text(), "macappstore://u@h:1/p?q#f");
    EXPECT_EQ(url.withScheme("9x"), std::nullopt);
    // An item without a value is written without "=", and user, port, path and fragment are
    // carried over.
    EXPECT_EQ(url.withQueryItems({{"a b", "c&d=e+f"}, {"flag", std::nullopt}}).text(),
              "https://u@h:1/p?a%20b=c%26d%3De%2Bf&flag#f");
}

}  // namespace
}  // namespace OrreryCore
