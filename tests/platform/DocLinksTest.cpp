#include <gtest/gtest.h>

#include "platform/DocLinks.h"

namespace {

using engine::DocLinks;

TEST(DocLinks, PagesOpenInTheFolderAndOtherLinksStandAsGiven) {
    struct Case {
        const char* link;
        const char* folder;
        const char* url;
    };
    const Case cases[] = {
        {"events/survey.md", "/usr/share/doc/metro", "file:///usr/share/doc/metro/events/survey.md"},
        {"patch-notes.md", "/opt/metro/share/doc/metro/", "file:///opt/metro/share/doc/metro/patch-notes.md"},
        // A prefix with characters that would end the path or start an escape.
        {"events/report.md", "/home/a b/#1%?/doc", "file:///home/a%20b/%231%25%3F/doc/events/report.md"},
        // Korean folder names stay as they are: browsers and xdg-open take UTF-8.
        {"patch-notes.md", "/home/지하철/doc", "file:///home/지하철/doc/patch-notes.md"},
        {"https://example.org/metro/docs/events/survey.md", "/usr/share/doc/metro",
         "https://example.org/metro/docs/events/survey.md"},
        {"./docs/patch-notes.md", "/usr/share/doc/metro", "./docs/patch-notes.md"},  // beside the web page
        {"/srv/pages/survey.md", "", "/srv/pages/survey.md"},
        // No page, or no documentation with the game: no link rather than a broken one.
        {"", "/usr/share/doc/metro", ""},
        {"events/survey.md", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(DocLinks::Resolve(c.link, c.folder), c.url) << c.link << " in " << c.folder;
}

}  // namespace
