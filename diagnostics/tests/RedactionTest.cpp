#include "diagnostics/DiagnosticRedaction.h"

#include "RavuzUzov/Base/Utf8.h"

#include <gtest/gtest.h>

namespace OrreryDiagnostics {
namespace {

TEST(DiagnosticRedaction, ReplacesExactlyTheSecretBytes) {
    const struct {
        const char* input;
        const char* output;
    } cases[] = {
        {"", ""},
        {"no separators here, only words.", "no separators here, only words."},
        {"Authorization: Bearer abc.def\r\nHost: x", "Authorization: <redacted>\r\nHost: x"},
        {"authorization:\tBasic dXNlcg==\\nnext", "authorization:\t<redacted>\\nnext"},
        {R"({"token": "abc123", "name": "kid"})", R"({"token": "<redacted>", "name": "kid"})"},
        {R"({"authorization" : "Bearer x y", "n": 1})", R"({"authorization" : "<redacted>", "n": 1})"},
        {R"({"token": ""})", R"({"token": ""})"},
        {R"({"token": "abc\"def"})", R"({"token": "<redacted>"def"})"},
        {"password=hunter2&user=kid", "password=<redacted>&user=kid"},
        {"password=&user=kid", "password=&user=kid"},
        {"password =hunter2", "password =<redacted>"},
        {"password= hunter2", "password= hunter2"},
        {"password:  hunter2;rest", "password:  <redacted>;rest"},
        {"password:", "password:"},
        {"password: ", "password: "},
        {"X-Service-API_KEY=abc,next", "X-Service-API_KEY=<redacted>,next"},
        {"refreshToken=r1 sessiontoken=s2", "refreshToken=<redacted> sessiontoken=<redacted>"},
        {"api-key=abc", "api-key=abc"},
        {"=abc", "=abc"},
        {":abc", ":abc"},
        {"configuration_url=https://example.com/a", "configuration_url=<redacted>"},
        {"see https://user:pw@example.com:8443/one/two?key=value&flag#frag end",
         "see https://<redacted>@example.com:8443/<redacted>/<redacted>?key=<redacted>&flag#<redacted> end"},
        {"RTSP://cam.local:554/live/", "RTSP://cam.local:554/<redacted>/"},
        {"wss://a@b@host/?x=&=y&z=1#", "wss://<redacted>@host/?x=&=<redacted>&z=<redacted>#"},
        {"http://host", "http://host"},
        {"http://", "http://"},
        {"myhttps://host/path", "myhttps://host/<redacted>"},
        {"url=\"https://u:p@h/p\"", "url=\"https://<redacted>@h/<redacted>\""},
        {"ftp://user:secret@files.example.com/x", "ftp://user:secret@files.example.com/x"},
        {"ftp://token:secret@files.example.com/x", "ftp://token:<redacted>"},
        {"a=control:rtsp://10.0.0.2/stream=1\r\nnext", "a=control:<redacted>\r\nnext"},
        {"Content-Location: /private/path\\more", "Content-Location: <redacted>\\more"},
        {"\"content-base\": \"x\"", "\"content-base\": \"x\""},
        {"SECRET=\xc3\xa9t\xc3\xa9 ok", "SECRET=<redacted> ok"},
        {"caf\xc3\xa9 token=\xe2\x82\xac\xe2\x82\xac", "caf\xc3\xa9 token=<redacted>"},
        {"grant:x", "grant:<redacted>"},
    };
    for (const auto& c : cases) EXPECT_EQ(DiagnosticRedaction::redact(c.input), c.output) << c.input;
}

TEST(DiagnosticRedaction, ValidUtf8StaysValid) {
    const std::string text = "pwd=\xf0\x9f\x9a\x97\xf0\x9f\x9a\x97 https://\xc3\xa9@h\xc3\xb4st/\xe2\x82\xac?\xc3\xa9=\xc3\xa9#\xc3\xa9";
    const auto redacted = DiagnosticRedaction::redact(text);
    EXPECT_TRUE(RavuzUzov::Utf8::isValid(redacted)) << redacted;
    EXPECT_EQ(redacted, "pwd=<redacted> https://<redacted>@h\xc3\xb4st/<redacted>?\xc3\xa9=<redacted>#<redacted>");
}

}  // namespace
}  // namespace OrreryDiagnostics
