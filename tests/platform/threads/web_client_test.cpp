/*
 * Runs WebClient against a real HTTP server on the loopback interface and checks both what reaches
 * the server and what comes back. A test queues a request with send; its callback runs later,
 * inside pump or pumpUntilIdle on the calling thread, and gets a WebResult with status, body and
 * error. Handlers run on the server's threads and note what they saw in a struct guarded by a
 * mutex, which the test copies out afterwards. Other tests cover refusals, size and time limits,
 * redirects, cancelling and teardown.
 */
#include "platform/web/web_client.h"

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/threads/local_http_server.h"

namespace altar {
namespace {

using namespace std::chrono_literals;

// What the server saw, written on its threads and read by the test: hence the lock.
struct Seen {
    std::string method;
    std::string body;
    std::string contentType;
    std::multimap<std::string, std::string> headers;
    std::map<std::string, std::string> params;
    // Keyed by field name. In a multipart form a plain text field lands here too, with an empty
    // filename.
    std::map<std::string, httplib::MultipartFormData> files;
    bool multipart = false;
    // Raised by /hello and /record only; the other routes leave it alone.
    int requests = 0;
};

// GoogleTest builds a new fixture for each test, so the server, the log and the recorded request
// start fresh each time. The routes must be registered before server.start(), which begins to
// serve them.
class WebClientTest : public ::testing::Test {
  protected:
    WebClientTest() {
        log.setConsole(false);
        // One handler serves GET, POST and PUT on /record. Each request overwrites the fields of
        // the one before, so seen describes the latest, while the request count adds up.
        auto record = [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            seen.method = req.method;
            seen.body = req.body;
            seen.contentType = req.get_header_value("Content-Type");
            // The copy is a plain multimap, so the tests must look headers up in the exact case
            // they were sent in.
            seen.headers = {req.headers.begin(), req.headers.end()};
            seen.params = {req.params.begin(), req.params.end()};
            seen.files = {req.files.begin(), req.files.end()};
            seen.multipart = req.is_multipart_form_data();
            ++seen.requests;
            res.set_content("recorded", "text/plain");
        };
        server.http.Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
            countRequest();
            res.set_content("hi there", "text/plain");
        });
        server.http.Get("/record", record);
        server.http.Post("/record", record);
        server.http.Put("/record", record);
        server.http.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such thing", "text/plain");
        });
        server.http.Get("/broken",
                        [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        server.http.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Keeps this handler waiting for five seconds or until the fixture's server stops, so
            // a test that gives up early does not have to sit out the delay.
            server.hold(5s);
            res.set_content("late", "text/plain");
        });
        server.http.Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
            // The query sets the exact body size, and set_content announces it as Content-Length,
            // so a client can know the size before it reads the body.
            res.set_content(std::string(std::stoul(req.get_param_value("n")), 'z'), "text/plain");
        });
        server.http.Get("/streamed", [](const httplib::Request&, httplib::Response& res) {
            // Chunked: no length announced, so only the running count can stop it.
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                // Six pieces of 500 bytes make 3000, three times the cap that the size test sets.
                const std::string piece(500, 's');
                for (int i = 0; i < 6; ++i) {
                    // A failed write means the client has hung up; returning false ends the answer
                    // there.
                    if (!sink.write(piece.data(), piece.size())) {
                        return false;
                    }
                }
                sink.done();
                return true;
            });
        });
        server.http.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/hello");
        });
        server.http.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        // The ASSERT macros return from the function, which a constructor does not allow, so a
        // failed start is recorded here and the test body still runs.
        EXPECT_TRUE(server.start());
    }

    void countRequest() {
        std::lock_guard lock(mutex);
        ++seen.requests;
    }

    // Returns a copy taken under the lock, so the test can look through it without holding up or
    // racing the handler threads.
    Seen observed() {
        std::lock_guard lock(mutex);
        return seen;
    }

    // Sends one request and pumps until its callback ran.
    WebResult fetch(WebClient& client, WebRequest request) {
        // The callback writes to these locals by reference, so it has to run before fetch returns;
        // the pump below waits up to ten seconds for that.
        std::optional<WebResult> result;
        int calls = 0;
        client.send(std::move(request), [&](const WebResult& r) {
            result = r;
            ++calls;
        });
        EXPECT_TRUE(client.pumpUntilIdle(10s));
        EXPECT_EQ(calls, 1);
        // Status -1 marks a callback that never ran, apart from the 0 that the client gives when a
        // request ends without a usable HTTP answer.
        return result.value_or(WebResult{false, -1, {}, "no callback"});
    }

    Log log;
    std::mutex mutex;
    Seen seen;
    // Declared last so that it is destroyed first: its destructor joins the handler threads while
    // the mutex and seen, which they use, still exist.
    testing::LocalHttpServer server;
};

TEST_F(WebClientTest, GetDeliversTheBodyOnALaterPumpOnTheCallingThread) {
    WebClient client(log);
    int calls = 0;
    WebResult result;
    std::thread::id callbackThread;
    const WebRequestId id = client.send(webGet(server.url("/hello")), [&](const WebResult& r) {
        ++calls;
        result = r;
        callbackThread = std::this_thread::get_id();
    });
    EXPECT_NE(id, 0u);
    EXPECT_EQ(calls, 0);  // send never completes anything by itself
    EXPECT_EQ(client.pending(), 1u);

    ASSERT_TRUE(client.pumpUntilIdle(10s));
    EXPECT_EQ(calls, 1);
    // Callbacks run on the thread that pumps, which is why calls and result need no lock here.
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, "hi there");
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(client.pending(), 0u);
    EXPECT_FALSE(client.cancel(id));  // delivered: nothing left to cancel
    EXPECT_TRUE(log.captured().empty());
}

TEST_F(WebClientTest, GetSendsTheHeaders) {
    WebClient client(log);
    const auto result = fetch(client, webGet(server.url("/record"), {{"X-Token", "abc 123"}}));
    ASSERT_TRUE(result.ok) << result.error;
    const auto s = observed();
    EXPECT_EQ(s.method, "GET");
    EXPECT_EQ(s.headers.find("X-Token")->second, "abc 123");
    EXPECT_EQ(s.headers.find("User-Agent")->second, "altarcraft");
}

TEST_F(WebClientTest, TextFormIsPostedUrlEncoded) {
    WebClient client(log);
    // The first value holds characters that have a meaning in URL encoding, plus a two-byte UTF-8
    // letter; the server decodes them, so the check below covers the round trip. The last field
    // has a byte vector, but an empty one, which does not make it an upload: the form stays URL
    // encoded and the text "plain" is sent.
    const auto result = fetch(client, webPostForm(server.url("/record"),
                                                  {{"name", "a b&c=d/caf\xc3\xa9+%", std::nullopt},
                                                   {"empty", "", std::nullopt},
                                                   {"no-bytes", "plain", std::vector<uint8_t>{}}}));
    ASSERT_TRUE(result.ok) << result.error;
    const auto s = observed();
    EXPECT_EQ(s.method, "POST");
    EXPECT_EQ(s.contentType, "application/x-www-form-urlencoded");
    EXPECT_FALSE(s.multipart);
    EXPECT_EQ(s.params,
              (std::map<std::string, std::string>{
                  {"name", "a b&c=d/caf\xc3\xa9+%"}, {"empty", ""}, {"no-bytes", "plain"}}));
}

TEST_F(WebClientTest, FormWithBytesIsPostedAsMultipart) {
    WebClient client(log);
    // These must arrive unchanged although they include a zero byte and a CR LF followed by two
    // dashes, which is how a multipart boundary line begins.
    const std::vector<uint8_t> bytes = {0x00, 0x01, 0xff, '\r', '\n', '-', '-', 0x7f};
    // One field with bytes turns the whole form into multipart. For that field the second string
    // is the file name, while for player it is the value itself.
    const auto result =
        fetch(client, webPostForm(server.url("/record"),
                                  {{"player", "p1", std::nullopt}, {"upload", "scores.bin", bytes}},
                                  {{"X-Game", "altar"}}));
    ASSERT_TRUE(result.ok) << result.error;
    const auto s = observed();
    EXPECT_TRUE(s.multipart);
    EXPECT_EQ(s.contentType.rfind("multipart/form-data; boundary=", 0), 0u) << s.contentType;
    ASSERT_EQ(s.files.count("upload"), 1u);
    const auto& file = s.files.at("upload");
    EXPECT_EQ(file.filename, "scores.bin");
    EXPECT_EQ(file.content, std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(file.content_type, "application/octet-stream");
    ASSERT_EQ(s.files.count("player"), 1u);
    EXPECT_EQ(s.files.at("player").content, "p1");
    EXPECT_EQ(s.files.at("player").filename, "");
    EXPECT_EQ(s.headers.find("X-Game")->second, "altar");
}

TEST_F(WebClientTest, PutSendsTheBodyAndHeaders) {
    WebClient client(log);
    const std::string json = "{\"name\":\"caf\xc3\xa9\",\"score\":12}";
    auto result = fetch(
        client, webPut(server.url("/record"), json,
                       {{"Content-Type", "application/json"}, {"Authorization", "Bearer t0k3n"}}));
    ASSERT_TRUE(result.ok) << result.error;
    auto s = observed();
    EXPECT_EQ(s.method, "PUT");
    EXPECT_EQ(s.body, json);
    EXPECT_EQ(s.contentType, "application/json");
    EXPECT_EQ(s.headers.find("Authorization")->second, "Bearer t0k3n");
    // A client that sends Expect: 100-continue may pause for an interim answer before it sends the
    // body, so the header must be absent.
    EXPECT_EQ(s.headers.count("Expect"), 0u);

    // An empty body is still a valid PUT. With no Content-Type from the caller, the client
    // supplies its plain text default.
    result = fetch(client, webPut(server.url("/record"), ""));
    ASSERT_TRUE(result.ok) << result.error;
    s = observed();
    EXPECT_EQ(s.body, "");
    EXPECT_EQ(s.contentType, "text/plain; charset=utf-8");
}

// An answer with an error status counts as a failure but keeps its real status and body, unlike a
// request that times out or cannot connect, which reports status 0.
TEST_F(WebClientTest, HttpErrorsFailWithTheStatusLineAndKeepTheBody) {
    WebClient client(log);
    auto result = fetch(client, webGet(server.url("/missing")));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, 404);
    EXPECT_EQ(result.error, "HTTP/1.1 404 Not Found");
    EXPECT_EQ(result.body, "no such thing");

    result = fetch(client, webGet(server.url("/broken")));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, 500);
    EXPECT_EQ(result.error, "HTTP/1.1 500 Internal Server Error");
    EXPECT_TRUE(log.captured().empty());  // the caller decides what to log
}

TEST_F(WebClientTest, RedirectsAreFollowedOnlyToWebAddresses) {
    WebClient client(log);
    auto result = fetch(client, webGet(server.url("/moved")));
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.body, "hi there");

    result = fetch(client, webGet(server.url("/to-file")));
    EXPECT_FALSE(result.ok);
    // The server did answer with a redirect, but its status is not passed on once the target has
    // been refused.
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.body, "");
    EXPECT_NE(result.error.find("file"), std::string::npos) << result.error;
}

TEST_F(WebClientTest, SlowAnswerTimesOut) {
    WebSettings settings;
    // Far below the five seconds that /slow may stall, so the limit ends the request first.
    settings.totalTimeout = 300ms;
    WebClient client(log, settings);
    const auto result = fetch(client, webGet(server.url("/slow")));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.error.find("timed out"), std::string::npos) << result.error;
}

TEST_F(WebClientTest, AnswersBeyondTheCapAreRefused) {
    WebSettings settings;
    // The cap is inclusive: 1000 bytes pass and 1001 fail.
    settings.maxAnswerBytes = 1000;
    WebClient client(log, settings);

    auto result = fetch(client, webGet(server.url("/sized?n=1000")));
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.body.size(), 1000u);

    // Two of these announce their length and /streamed does not, yet all must end in the same
    // error with no partial body.
    for (const char* path : {"/sized?n=1001", "/sized?n=2000000", "/streamed"}) {
        result = fetch(client, webGet(server.url(path)));
        EXPECT_FALSE(result.ok) << path;
        EXPECT_EQ(result.error, "answer larger than 1000 bytes") << path;
        EXPECT_EQ(result.body, "") << path;
    }
}

TEST_F(WebClientTest, DefaultCapIsOneMebibyte) {
    // 1048576 is 1024 * 1024, and here too the cap itself still passes.
    WebClient client(log);
    EXPECT_TRUE(fetch(client, webGet(server.url("/sized?n=1048576"))).ok);
    EXPECT_EQ(fetch(client, webGet(server.url("/sized?n=1048577"))).error,
              "answer larger than 1048576 bytes");
}

TEST_F(WebClientTest, NonWebAddressesAndBadHeadersAreRefusedWithoutTraffic) {
    WebClient client(log);
    const std::string ftp = "ftp://127.0.0.1:" + server.url("").substr(17);
    for (const std::string& url :
         {ftp, std::string("file:///etc/passwd"), std::string("gopher://127.0.0.1/"),
          std::string("127.0.0.1/x"), std::string("")}) {
        const auto result = fetch(client, webGet(url));
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, "'" + url + "' is not an http or https address");
        // A refusal is logged by the client itself, while an HTTP error status is left to the
        // caller.
        EXPECT_TRUE(log.contains(LogLevel::Error, "Web request refused: " + result.error));
    }
    // A line break in a value would start a new header line, and a colon in a name would end the
    // name early. Both are refused, as is an empty name.
    for (const WebHeader& header : {WebHeader{"X-Bad", "a\r\nInjected: yes"},
                                    WebHeader{"X-Bad:Two", "b"}, WebHeader{"", "c"}}) {
        const auto result = fetch(client, webGet(server.url("/record"), {header}));
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find("has a bad name or a line break"), std::string::npos);
    }
    // The bad headers were aimed at /record, which counts its requests, so zero shows that none
    // was sent.
    EXPECT_EQ(observed().requests, 0);
}

TEST_F(WebClientTest, ConnectionRefusedIsAnError) {
    // A port that was free a moment ago: bound, never listened on, closed.
    int freePort = 0;
    {
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        // sin_port is still zero, which asks the system to choose a free port; getsockname then
        // reads back which one it chose.
        ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size), 0);
        // The port comes back in network byte order and has to be converted before it goes into
        // the address.
        freePort = ntohs(address.sin_port);
        ::close(probe);
    }
    WebClient client(log);
    const auto result = fetch(client, webGet("http://127.0.0.1:" + std::to_string(freePort) + "/"));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(result.error.empty());
}

TEST_F(WebClientTest, CancelDropsTheCallback) {
    WebClient client(log);
    int calls = 0;
    const auto slow = client.send(webGet(server.url("/slow")), [&](const WebResult&) { ++calls; });
    client.pump();
    EXPECT_TRUE(client.cancel(slow));
    EXPECT_FALSE(client.cancel(slow));
    EXPECT_FALSE(client.cancel(0));
    // With its only request cancelled the client is idle, so one second is enough even though
    // /slow may stall for five.
    EXPECT_TRUE(client.pumpUntilIdle(1s));
    EXPECT_EQ(calls, 0);

    // A cancel from a callback wins even over a request that ended in the same pump.
    WebRequestId second = 0;
    // The callback reads second by reference, and second gets its value only after this send. That
    // works because send runs no callback itself; both wait for the pump below.
    client.send(webGet("ftp://first"), [&](const WebResult&) {
        ++calls;
        EXPECT_TRUE(client.cancel(second));
    });
    second = client.send(webGet("ftp://second"), [&](const WebResult&) { calls += 100; });
    EXPECT_TRUE(client.pumpUntilIdle(1s));
    // The first callback adds 1; had the cancelled one run as well, the sum would be 101.
    EXPECT_EQ(calls, 1);
}

TEST_F(WebClientTest, CallbacksMaySendMoreRequests) {
    WebClient client(log);
    std::vector<std::string> bodies;
    // The second request is sent while the pump is still delivering the first, so pumpUntilIdle
    // has to wait for requests that callbacks add and not just for those present when it began.
    client.send(webGet(server.url("/hello")), [&](const WebResult& first) {
        bodies.push_back(first.body);
        client.send(webGet(server.url("/missing")),
                    [&](const WebResult& second) { bodies.push_back(second.body); });
    });
    EXPECT_TRUE(client.pumpUntilIdle(10s));
    EXPECT_EQ(bodies, (std::vector<std::string>{"hi there", "no such thing"}));
}

TEST_F(WebClientTest, RequestsRunSideBySide) {
    WebClient client(log);
    int done = 0;
    const auto slow = client.send(webGet(server.url("/slow")), [&](const WebResult&) { ++done; });
    for (int i = 0; i < 5; ++i) {
        // Five good answers at 10 each make 50, while the slow request would add 1, so a total of
        // exactly 50 also shows that the slow one has not ended.
        client.send(webGet(server.url("/hello")),
                    [&](const WebResult& r) { done += r.ok ? 10 : 0; });
    }
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Pumped by hand, because pumpUntilIdle would wait for the slow request too.
    while (done < 50 && std::chrono::steady_clock::now() < deadline) {
        client.pump();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(done, 50);  // all fast ones arrived while the slow one still hangs
    EXPECT_EQ(client.pending(), 1u);
    client.cancel(slow);
}

TEST_F(WebClientTest, DestroyingTheClientDropsPendingRequests) {
    int calls = 0;
    {
        // The inner scope ends the client while /slow is still waiting. The counter lives outside
        // it, so a callback made during destruction would show up in the check.
        WebClient client(log);
        client.send(webGet(server.url("/slow")), [&](const WebResult&) { ++calls; });
        client.send(webGet("ftp://refused"), [&](const WebResult&) { ++calls; });
        client.pump();
    }
    EXPECT_EQ(calls, 1);  // only the refusal, delivered by that pump
}

}  // namespace
}  // namespace altar
