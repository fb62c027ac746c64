// How connections are served: keep-alive and pipelining in order, deadlines that a trickle
// of bytes does not move, many idle sockets beside a normal client, bad framing and bad
// addresses refused at once, and the cached answers' ETag, 304 and gzip.

#include <set>

#include "gunzip.h"
#include "server_fixture.h"

using namespace server_testing;
using namespace std::chrono_literals;

namespace {

const std::string kName = storage::playFileName("Served", "0000", 3);

// Sends no "Connection: close", unlike the helper of the same name in server_testing, so an
// HTTP/1.1 connection stays open after the answer. Calls in this namespace find this one first,
// because the using-directive makes the other visible only as if it were at global scope.
std::string getRequest(const std::string& path, const std::string& headers = "") {
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers + "\r\n";
}

// The framing is whole header lines, each with its own "\r\n"; the body follows as given, whether
// or not it agrees with them. An empty body gives just the head, for tests that send the rest
// later or not at all.
std::string uploadRequest(const std::string& body, const std::string& framing) {
    return "POST /hkupload.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n" + framing +
           "\r\n" + body;
}

// Each status line in the bytes of several answers, in order.
std::vector<std::string> statusLines(const std::string& bytes) {
    std::vector<std::string> lines;
    // A status line is found by its "HTTP/1.1 " alone, without parsing lengths, so a body holding
    // that text would be counted as another answer.
    for (std::size_t at = bytes.find("HTTP/1.1 "); at != std::string::npos; at = bytes.find("HTTP/1.1 ", at + 1))
        lines.push_back(bytes.substr(at, bytes.find("\r\n", at) - at));
    return lines;
}

class ServingTest : public ServerTest {
protected:
    ServingTest() = default;
    // The base constructor already starts the server, so limits have to be handed up here; a test
    // body would be too late to set them.
    explicit ServingTest(server::HttpLimits limits) : ServerTest({}, limits) {}
    bool nothingStored() { return filesIn(dir.path()).empty(); }
};

// Deadlines of a second or two, so that a test can wait them out.
class ShortDeadlineTest : public ServingTest {
protected:
    ShortDeadlineTest() : ServingTest(server::HttpLimits{.head = 1500ms, .transfer = 1500ms}) {}
};

TEST_P(ServingTest, PipelinedRequestsOnOneConnectionAreAnsweredInOrder) {
    const std::string play = playJson("pipelined");
    const std::string body = uploadBody(play, kName);
    RawConnection connection(port, 10);
    // Five requests go out in one send. The same play is asked for before and after its upload, so
    // 404 and then 200 shows that they are also carried out in order, not just answered in order.
    // The last one asks to close, which lets receiveAll end at once instead of waiting out its 10
    // seconds.
    ASSERT_TRUE(connection.send(getRequest(playPath(kName)) +
                                uploadRequest(body, "Content-Length: " + std::to_string(body.size()) + "\r\n") +
                                getRequest(playPath(kName)) + getRequest("/plays/hockey/bad") +
                                getRequest("/hkdownload.php", "Connection: close\r\n")));
    const std::string answers = connection.receiveAll();
    EXPECT_EQ(statusLines(answers), (std::vector<std::string>{"HTTP/1.1 404 Not Found", "HTTP/1.1 200 OK", "HTTP/1.1 200 OK",
                                                               "HTTP/1.1 400 Bad Request", "HTTP/1.1 200 OK"}));
    EXPECT_NE(answers.find(play), std::string::npos);
    // The list is the last answer and holds only this play, so its entry ends the whole stream.
    EXPECT_TRUE(answers.ends_with(kName + "~"));
}

TEST_P(ServingTest, AKeptAliveConnectionCarriesRequestAfterRequest) {
    ASSERT_EQ(upload(playJson("kept"), kName)->status, 200);
    // One connection serves the three rounds. Had the server closed it after an answer, the next
    // round would fail in send or get an empty status line.
    RawConnection connection(port, 10);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(connection.send(getRequest("/hkdownload.php")));
        EXPECT_EQ(connection.receiveStatusLine(), "HTTP/1.1 200 OK") << "request " << i;
        std::this_thread::sleep_for(100ms);  // the rest of the answer is read with the next
    }
}

TEST_P(ServingTest, BadFramingAndBadAddressesAreRefusedAndStoreNothing) {
    const std::string body = uploadBody(playJson("framing"), kName);
    // Puts a NUL in place of the sixth character and keeps the length. It is built with a count
    // because a "\0" literal would convert to an empty string.
    const std::string nulNamed = uploadBody(playJson("nul"), kName.substr(0, 5) + std::string(1, '\0') + kName.substr(6));
    // Each case pairs a raw request with the exact status line it must get. The chunk size C00001
    // is hexadecimal for 12,582,913, one byte more than 12 MiB, and the 13 MiB that follow are
    // enough to fill that chunk.
    struct Case {
        const char* what;
        std::string request;
        std::string statusLine;
    } cases[] = {
        {"a chunk size that is not hex", uploadRequest("zz\r\n" + body + "\r\n0\r\n\r\n", "Transfer-Encoding: chunked\r\n"),
         "HTTP/1.1 400 Bad Request"},
        {"chunks past the body limit",
         uploadRequest("C00001\r\n" + std::string(13 * 1024 * 1024, 'a'), "Transfer-Encoding: chunked\r\n"),
         "HTTP/1.1 413 Payload Too Large"},
        {"a Content-Length that is no number", uploadRequest(body, "Content-Length: twelve\r\n"), "HTTP/1.1 400 Bad Request"},
        {"no request line", "\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"a path of bad percent-encoding", getRequest("/plays/hockey/%G0x"), "HTTP/1.1 400 Bad Request"},
        {"a path cut in a percent escape", getRequest("/plays/hockey/Served%2"), "HTTP/1.1 400 Bad Request"},
        {"a NUL in the name", getRequest("/plays/hockey/" + kName.substr(0, 20) + "%00" + kName.substr(23)),
         "HTTP/1.1 400 Bad Request"},
        {"an upload whose name holds a NUL", uploadRequest(nulNamed, "Content-Length: " + std::to_string(nulNamed.size()) + "\r\n"),
         "HTTP/1.1 400 Bad Request"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh connection for each case: after broken framing nobody can tell where a next
        // request would begin.
        RawConnection connection(port, 10);
        // The result of send is ignored on purpose, since the server may refuse and close while
        // part of the 13 MiB is still unsent. Only the answer counts.
        connection.send(c.request);
        EXPECT_EQ(connection.receiveStatusLine(), c.statusLine);
        EXPECT_TRUE(nothingStored());
    }
    expectNormalClientServed("after bad framing");
}

TEST_P(ServingTest, ADeclaredBodyOverTheLimitIsRefusedBeforeItIsSent) {
    RawConnection connection(port, 10);
    const auto start = std::chrono::steady_clock::now();
    // Only the head is sent, so the refusal can rest on nothing but the declared length, which is
    // too large for 32 bits. The first status line must already be the 413, with no "100 Continue"
    // before it.
    ASSERT_TRUE(connection.send(uploadRequest("", "Content-Length: 9000000000\r\nExpect: 100-continue\r\n")));
    EXPECT_EQ(connection.receiveStatusLine(), "HTTP/1.1 413 Payload Too Large");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_TRUE(nothingStored());
}

TEST_P(ServingTest, AnUploadAskingToContinueGetsTheGoAheadAndIsStored) {
    const std::string body = uploadBody(playJson("continued"), kName);
    RawConnection connection(port, 10);
    ASSERT_TRUE(connection.send(uploadRequest("", "Content-Length: " + std::to_string(body.size()) + "\r\nExpect: 100-continue\r\n")));
    EXPECT_EQ(connection.receiveStatusLine(), "HTTP/1.1 100 Continue");
    ASSERT_TRUE(connection.send(body));
    // Reads twice because the blank line that ends the "100 Continue" may arrive apart from it.
    // One read then gives an empty line and the other the final status; statusLines passes over
    // the empty one and back() takes the last.
    EXPECT_EQ(statusLines(connection.receiveStatusLine() + "\r\n" + connection.receiveStatusLine()).back(), "HTTP/1.1 200 OK");
    EXPECT_EQ(stored(kName), playJson("continued"));
}

TEST_P(ServingTest, APlayHasAnETagAnUnchangedOneIs304AndAChangedOneComesAnew) {
    // The token that came with the first upload is sent again below, to replace the play under the
    // same name.
    const std::string token = upload(playJson("first", 20), kName)->get_header_value("Edit-Token");
    auto first = client().Get(playPath(kName));
    ASSERT_TRUE(first);
    const std::string etag = first->get_header_value("ETag");
    // Two quotes around 32 characters.
    EXPECT_EQ(etag.size(), 34u) << etag;
    EXPECT_EQ(first->get_header_value("Cache-Control"), "no-cache");

    // Four ways to match: the tag itself, the tag within a list, its weak form (If-None-Match
    // compares weakly) and "*", which stands for whatever is there.
    for (const std::string& ifNoneMatch : {etag, "\"other\", " + etag, "W/" + etag, std::string("*")}) {
        auto again = client().Get(playPath(kName), {{"If-None-Match", ifNoneMatch}});
        ASSERT_TRUE(again);
        EXPECT_EQ(again->status, 304) << ifNoneMatch;
        EXPECT_EQ(again->body, "");
        EXPECT_EQ(again->get_header_value("ETag"), etag);
    }
    ASSERT_EQ(upload(playJson("second", 20), kName, token)->status, 200);
    // The old tag must no longer match once the content has changed, so the full new play comes
    // back instead of a 304.
    auto changed = client().Get(playPath(kName), {{"If-None-Match", etag}});
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->status, 200);
    EXPECT_EQ(changed->body, playJson("second", 20));
    EXPECT_NE(changed->get_header_value("ETag"), etag);

    auto listed = client().Get("/hkdownload.php");
    ASSERT_TRUE(listed);
    auto listedAgain = client().Get("/hkdownload.php", {{"If-None-Match", listed->get_header_value("ETag")}});
    ASSERT_TRUE(listedAgain);
    EXPECT_EQ(listedAgain->status, 304);
}

TEST_P(ServingTest, AnswersAreGzippedOnlyForClientsThatAcceptIt) {
    // 50 frames give 50 * 210 = 10,500 numbers that repeat after every 97, so the gzip form can be
    // held to under a quarter of the size below.
    const std::string play = playJson("packed", 50);
    ASSERT_EQ(upload(play, kName)->status, 200);
    auto c = client();
    // Otherwise the client would unpack the body itself, and the test could not look at the bytes
    // as they were sent.
    c.set_decompress(false);
    std::set<std::string> etags;
    // Covers the rules of Accept-Encoding: names ignore case, "*" takes any coding, a weight of 0
    // refuses one, and an empty value accepts none.
    struct Case {
        std::string acceptEncoding;
        bool gzipped;
    } cases[] = {{"gzip", true}, {"deflate, gzip;q=0.5", true}, {"*", true}, {"GZIP", true},
                 {"", false},    {"gzip;q=0", false},          {"br", false}, {"identity", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.acceptEncoding);
        auto answer = c.Get(playPath(kName), {{"Accept-Encoding", k.acceptEncoding}});
        ASSERT_TRUE(answer);
        // Expected on the plain answers as well: a cache that stored one of them has to know that
        // another client may get a different form.
        EXPECT_EQ(answer->get_header_value("Vary"), "Accept-Encoding");
        EXPECT_EQ(answer->has_header("Content-Encoding"), k.gzipped);
        EXPECT_EQ(k.gzipped ? gunzip(answer->body) : answer->body, play);
        if (k.gzipped) {
            EXPECT_LT(answer->body.size(), play.size() / 4);
        }
        etags.insert(answer->get_header_value("ETag"));
        // Each form's tag names that form: a cache never takes one's bytes for the other's.
        auto again = c.Get(playPath(kName), {{"Accept-Encoding", k.acceptEncoding}, {"If-None-Match", answer->get_header_value("ETag")}});
        EXPECT_EQ(again->status, 304);
    }
    // Eight answers but two forms, so equal forms must also have given equal tags.
    EXPECT_EQ(etags.size(), 2u) << "the gzip form and the plain one have tags of their own";
}

// No answer is sniffed for markup; pages also carry the policies that keep them to the
// server's own scripts and their addresses to themselves.
TEST_P(ServingTest, EveryAnswerIsNotSniffedAndPagesCarryTheirPolicies) {
    ASSERT_EQ(upload(playJson("guarded"), kName)->status, 200);
    struct Case {
        std::string path;
        bool page;
    } cases[] = {{playPath(kName), false}, {"/hkdownload.php", false}, {"/", true}, {"/nowhere", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.path);
        auto answer = client().Get(k.path);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->get_header_value("X-Content-Type-Options"), "nosniff");
        // A missing header reads as an empty string, so for answers that are not pages this line
        // and the next demand that the policy is absent.
        EXPECT_EQ(answer->get_header_value("Content-Security-Policy").starts_with("default-src 'none'"), k.page);
        EXPECT_EQ(answer->get_header_value("Referrer-Policy"), k.page ? "no-referrer" : "");
    }
}

TEST_P(ServingTest, ManyIdleConnectionsDoNotHoldUpAGet) {
    // Both ends of each connection live in this process, which takes about 2,000 file descriptors;
    // a larger number may run into the process's limit. Spread over five addresses, it makes 200
    // connections for each.
    constexpr int kIdle = 1000;
    ASSERT_EQ(upload(playJson("beside idle"), kName)->status, 200);
    // Owns the connections until the test ends; a RawConnection closes its socket when destroyed
    // and cannot be copied, hence the pointers.
    std::vector<std::unique_ptr<RawConnection>> idle;
    // From a few addresses: one alone may not hold so many.
    const char* kAddresses[] = {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5", "127.0.0.6"};
    for (int i = 0; i < kIdle; ++i) {
        idle.push_back(std::make_unique<RawConnection>(port, 60, kAddresses[i % 5]));
        ASSERT_TRUE(idle.back()->connected()) << "idle connection " << i;
    }
    // Half of them have begun a request and stopped.
    for (int i = 0; i < kIdle; i += 2) idle[i]->send("GET /hkdownload.php HT");
    std::this_thread::sleep_for(200ms);
    expectNormalClientServed("beside idle connections");
    auto metrics = client().Get("/metrics");
    ASSERT_TRUE(metrics);
    // The text matches by prefix, so 1000 to 1099 pass, which leaves room for the connection that
    // fetches the metrics: 1,000 idle ones and this one make 1,001.
    EXPECT_NE(metrics->body.find("korvalo_open_connections 10"), std::string::npos) << "at least 1,000 open";
}

TEST_P(ShortDeadlineTest, SlowSendersAreDroppedAtTheDeadlineWhileOthersAreServed) {
    constexpr int kSlow = 20;
    // Each thread writes only the element of its own index, and the main thread reads them after
    // the joins, so no lock is needed.
    std::vector<std::string> answers(kSlow);
    std::vector<std::chrono::steady_clock::duration> took(kSlow);
    std::vector<std::thread> senders;
    const std::string body = uploadBody(playJson("trickle"), kName);
    for (int i = 0; i < kSlow; ++i) {
        senders.emplace_back([&, i] {
            RawConnection connection(port, 10);
            // Half trickle their head, half their body: a byte every 100 ms, which keeps
            // resetting any timeout between reads.
            const std::string request = uploadRequest(body, "Content-Length: " + std::to_string(body.size()) + "\r\n");
            // Odd senders send the whole head at once and trickle the body; even ones trickle from
            // the first byte. In the 1.5 seconds of the deadline about 15 bytes get through, far
            // fewer than either part needs.
            const std::size_t quick = i % 2 ? request.size() - body.size() : 0;
            const auto start = std::chrono::steady_clock::now();
            connection.send(std::string_view(request).substr(0, quick));
            // The 6 seconds only end the loop should the server never drop the sender. They are
            // well past the 4 seconds allowed below, so such a sender fails the test.
            for (std::size_t at = quick; at < request.size() && std::chrono::steady_clock::now() - start < 6s; ++at) {
                // Stops as soon as an answer is there: writing on to a socket the server has
                // closed can bring a reset, which may throw away the 408 before it is read.
                if (connection.hasAnswer() || !connection.send(std::string_view(request).substr(at, 1))) break;
                std::this_thread::sleep_for(100ms);
            }
            answers[i] = connection.receiveStatusLine();
            took[i] = std::chrono::steady_clock::now() - start;
        });
    }
    // Gives the senders time to connect and begin, so that the normal client really runs beside
    // them.
    std::this_thread::sleep_for(300ms);
    expectNormalClientServed("during slow senders", 1);  // within the senders' deadline
    for (auto& sender : senders) sender.join();
    for (int i = 0; i < kSlow; ++i) {
        EXPECT_EQ(answers[i], "HTTP/1.1 408 Request Timeout") << "slow sender " << i;
        // The head's deadline, or the body's (its share of the rate is tiny), and no more.
        EXPECT_LT(took[i], 4s) << "slow sender " << i;
    }
    EXPECT_EQ(stored(kName), "");
}

TEST_P(ServingTest, MetricsCountRequestsByRouteAndStatus) {
    ASSERT_EQ(upload(playJson("counted"), kName)->status, 200);
    ASSERT_EQ(download(kName)->status, 200);
    ASSERT_EQ(download(storage::playFileName("Missing", "0000", 1))->status, 404);
    // A request is counted once its answer is sent, a moment after the client has it.
    std::string metrics;
    // Waits for the 404, the last of the three requests. After 100 tries, at least 2 seconds, it
    // gives up and lets the checks below show what was missing.
    for (int tries = 0; tries < 100 && metrics.find("status=\"404\"") == std::string::npos; ++tries) {
        std::this_thread::sleep_for(20ms);
        auto answer = client().Get("/metrics");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
        metrics = answer->body;
    }
    // Histogram buckets are cumulative, so "+Inf" holds each download of the route: one 200 and
    // one 404 make 2. The newline after a value keeps a 1 from matching the start of 10.
    for (const char* line : {
             "korvalo_http_requests_total{route=\"/hkupload.php\",status=\"200\"} 1\n",
             "korvalo_http_requests_total{route=\"/plays/hockey/NAME\",status=\"200\"} 1\n",
             "korvalo_http_requests_total{route=\"/plays/hockey/NAME\",status=\"404\"} 1\n",
             "korvalo_http_request_duration_seconds_bucket{route=\"/plays/hockey/NAME\",le=\"+Inf\"} 2\n",
             "korvalo_http_request_duration_seconds_count{route=\"/hkupload.php\"} 1\n",
             "# TYPE korvalo_http_request_duration_seconds histogram\n",
             "korvalo_store_errors_total 0\n",
         })
        EXPECT_NE(metrics.find(line), std::string::npos) << line << "\nin:\n" << metrics;
    EXPECT_EQ(metrics.find(kName), std::string::npos) << "routes, never the raw addresses";
}

// Each address is counted under its route's label whatever its method, and answered by its
// route: the labels, the statuses and the dispatch come from one table, so a row out of place
// shows here.
TEST_P(ServingTest, EveryRouteAnswersAndIsCountedUnderItsLabel) {
    struct Case {
        const char* method;
        const char* path;
        int status;
        const char* label;
    };
    // Some rows use a method their route does not serve, such as POST to /metrics: the answer is
    // 404, yet the label is still that of the route. "/nowhere" has to stay the only row that
    // gives "other" with 404, and the last one, because the wait below looks for exactly that
    // pair.
    const std::vector<Case> cases = {
        {"GET", "/hkdownload.php", 200, "/hkdownload.php"},
        {"GET", "/hkupload.php", 404, "/hkupload.php"},
        {"GET", "/plays/hockey/bad", 400, "/plays/hockey/NAME"},
        {"GET", "/healthz", 200, "/healthz"},
        {"GET", "/", 200, "/"},
        {"GET", "/p/zzzzzzzz", 404, "/p/ID"},
        {"GET", "/static/none.js", 404, "/static/FILE"},
        {"GET", "/assets/none.png", 404, "/assets/FILE"},
        {"GET", "/app", 301, "other"},
        {"GET", "/favicon.ico", 204, "/favicon.ico"},
        {"POST", "/metrics", 404, "/metrics"},
        {"GET", "/nowhere", 404, "other"},
    };
    for (const Case& c : cases) {
        RawConnection connection(port, 10);
        // "Content-Length: 0" tells the server that the POST has no body to wait for, and
        // "Connection: close" lets receiveAll return as soon as the answer is complete.
        ASSERT_TRUE(connection.send(std::string(c.method) + " " + c.path +
                                    " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"));
        const std::vector<std::string> lines = statusLines(connection.receiveAll());
        // Exactly one answer, so the 301 of "/app" is seen as it is and not followed.
        ASSERT_EQ(lines.size(), 1u) << c.method << " " << c.path;
        EXPECT_TRUE(lines[0].starts_with("HTTP/1.1 " + std::to_string(c.status))) << c.method << " " << c.path << ": " << lines[0];
    }
    std::string metrics;
    for (int tries = 0; tries < 100 && metrics.find("route=\"other\",status=\"404\"") == std::string::npos; ++tries) {
        std::this_thread::sleep_for(20ms);
        auto answer = client().Get("/metrics");
        ASSERT_TRUE(answer);
        metrics = answer->body;
    }
    for (const Case& c : cases) {
        // Ends at the closing brace, so the label and status must appear but the count may be
        // anything.
        const std::string line = std::string("korvalo_http_requests_total{route=\"") + c.label + "\",status=\"" +
                                 std::to_string(c.status) + "\"}";
        EXPECT_NE(metrics.find(line), std::string::npos) << c.method << " " << c.path << ": " << line << "\nin:\n" << metrics;
    }
}

INSTANTIATE_TEST_SUITE_P(, ServingTest, everyStore(), storeName);
// A derived fixture does not take over the instantiation of its base: each suite needs a line of
// its own for its cases to run on both stores.
INSTANTIATE_TEST_SUITE_P(, ShortDeadlineTest, everyStore(), storeName);

}  // namespace
