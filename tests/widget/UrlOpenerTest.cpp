#include "platform/WebAddress.h"
#include "platform/qt/QtUrlOpener.h"

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

// Stands in for the desktop's opener: Qt hands it every address of the
// schemes it is registered for instead of starting a browser.
class RecordingHandler : public QObject
{
    Q_OBJECT
public:
    std::vector<std::string> opened;
public slots:
    void openUrl(const QUrl& url) { opened.push_back(url.toString().toStdString()); }
};

class UrlOpenerTest : public ::testing::Test
{
protected:
    UrlOpenerTest()
    {
        for (const char* scheme : kSchemes) {
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &handler, "openUrl");
        }
    }
    ~UrlOpenerTest() override
    {
        for (const char* scheme : kSchemes) {
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        }
    }

    static constexpr const char* kSchemes[] = {"http", "https"};
    RecordingHandler handler;
    QtUrlOpener opener;
};

// The check and the opener on one table: every address the check lets
// through, the opener takes and hands on as the browser will get it.
TEST_F(UrlOpenerTest, EveryCheckedAddressReachesTheDesktopsOpener)
{
    const std::string longPath = "http://tarvex.example/" + std::string(2026, 'a');
    const std::string longLabel = "http://" + std::string(64, 'a') + ".example/";
    struct Case
    {
        std::string address;
        const char* opened; // nullptr: refused by the check
    };
    const Case cases[] = {
        {"http://tarvex.example/news?id=7#top", "http://tarvex.example/news?id=7#top"},
        {"HTTPS://user@Tarvex.Example:8443/a", "https://user@tarvex.example:8443/a"},
        {"http://user:p%41ss@tarvex.example:/x", "http://user:pAss@tarvex.example/x"},
        {"http://[::1]:8080/", "http://[::1]:8080/"},
        {"http://[::ffff:127.0.0.1]/", "http://[::ffff:127.0.0.1]/"},
        {"http://caf\xE9.example/", "http://xn--caf-dma.example/"},
        {"http://a_b.example./%zz%41|{}", "http://a_b.example./%25zz%2541%7C%7B%7D"},
        {longPath, longPath.c_str()},
        // The desktop's parser refuses these: they must cost nothing.
        {"http://a|b/x", nullptr},
        {"http://[zz]/x", nullptr},
        {"http://[1::2::3]/", nullptr},
        {"http://[::1/", nullptr},
        {"http://[::1]x/", nullptr},
        {"http://[v1.x]/", nullptr},
        {"http://%41.example/", nullptr}, // taken by the parser, refused as a needless risk
        {"http://a%20b/", nullptr},
        {"http://-a.example/", nullptr},
        {"http://a..b/", nullptr},
        {longLabel, nullptr},
        {"http://u@v@tarvex.example/", nullptr},
        {"http://us[er@tarvex.example/", nullptr},
        {"http://a.example:65536/", nullptr},
        {"http://a.example:port/", nullptr},
        {"http://:80/", nullptr},
        {"http://user@/x", nullptr},
        {"http://", nullptr},
        {"http:///etc/passwd", nullptr},
        {longPath + "aaa", nullptr},
        // Not web addresses, or more than one argument.
        {"", nullptr},
        {"http://a.example/ file:///etc/passwd", nullptr},
        {"http://a.example/\x01", nullptr},
        {"http://a.example/\x7F", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"ftp://tarvex.example/", nullptr},
        {"httpx://a.example/", nullptr},
        {"/usr/bin/xterm", nullptr},
    };
    for (const auto& [address, opened] : cases) {
        handler.opened.clear();
        const auto checked = WebAddress::check(address);
        ASSERT_EQ(checked.has_value(), opened != nullptr) << address;
        if (checked) {
            EXPECT_TRUE(opener.open(*checked).ok()) << address;
            EXPECT_EQ(handler.opened, std::vector<std::string>{opened}) << address;
        }
    }
}

} // namespace
} // namespace tarvex

#include "UrlOpenerTest.moc"
