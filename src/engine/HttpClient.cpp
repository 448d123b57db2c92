/*
 * Runs HTTP exchanges through libcurl, on the calling thread or as tasks on the worker pool. The
 * verb helpers fill an HttpRequest and pass it to Send, which queues Perform on a worker; Perform
 * turns exceptions from PerformUnguarded into a failed response. During curl_easy_perform the
 * callbacks collect headers and body in an Exchange on the stack, and the curl result and status
 * then decide the outcome. Threads share the give-up deadline and the in-flight count, both
 * atomic, and the one-time libcurl set-up; the curl handles are per thread.
 */
#include "engine/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

namespace {

// Runs curl_global_init once however many threads arrive together; later callers wait until the
// first has finished. It must come before the first easy handle is made.
void EnsureCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Steady-clock milliseconds after which every request gives up; 0: never.
std::atomic<int64_t> giveUpAt{0};

// The steady clock does not jump when the system time is changed, so a deadline set earlier stays
// valid.
int64_t SteadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// libcurl calls this about once a second even while nothing arrives.
int OnProgress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // Read once, so a ResetGiveUp between the two tests cannot make a cleared deadline look
    // expired. A nonzero return makes libcurl abort with CURLE_ABORTED_BY_CALLBACK, which
    // OutcomeOf reports as Timeout.
    const int64_t at = giveUpAt.load();
    return at != 0 && SteadyMilliseconds() >= at ? 1 : 0;
}

// What the callbacks build up for one request. It lives on the stack of PerformUnguarded, and the
// callbacks run inside curl_easy_perform on that same thread, so it needs no lock.
struct Exchange {
    HttpResponse response;
    size_t limit = 0;
    bool tooLarge = false;
};

// Refuses a chunk that would take the body past the limit, before storing any of it. With a limit
// of 10 and 8 bytes held, 2 more are accepted and 3 are not. Returning a count other than the one
// offered makes libcurl stop with CURLE_WRITE_ERROR; tooLarge remembers the real reason for the
// error text.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* ex = static_cast<Exchange*>(user);
    size_t n = size * count;
    if (ex->response.body.size() + n > ex->limit) {
        ex->tooLarge = true;
        return 0;
    }
    ex->response.body.append(data, n);
    return n;
}

// Cuts blanks and line ends at both sides and keeps inner ones: for " a b \r\n", b is 1 and e is
// 3, so 3 characters are taken, "a b". The result is a copy because the view points into libcurl's
// buffer.
std::string Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(b, e - b + 1));
}

// libcurl passes one complete header line at a time, the status line and the closing blank line
// included; a line without a colon is not stored. The split is at the first colon, so "X: a:b"
// gives the value "a:b". It returns the full count even for skipped lines, since any other value
// would abort the transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* ex = static_cast<Exchange*>(user);
    size_t n = size * count;
    std::string_view line(data, n);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new status line: a redirect or an interim answer came before; keep only the last.
        ex->response.headers.clear();
    } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
        ex->response.headers.push_back({Trim(line.substr(0, colon)), Trim(line.substr(colon + 1))});
    }
    return n;
}

// Sorts libcurl's failures into the outcomes callers see. Codes not named here, such as a failed
// name lookup or a refused connection, become ConnectionError.
HttpOutcome OutcomeOf(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_ABORTED_BY_CALLBACK:  // given up at quit
            return HttpOutcome::Timeout;
        case CURLE_WRITE_ERROR:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_FILESIZE_EXCEEDED:
            return HttpOutcome::DataProcessingError;
        default:
            return HttpOutcome::ConnectionError;
    }
}

using CurlHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// One handle per worker thread, so connections to the same server are reused.
CURL* ThreadHandle() {
    thread_local CurlHandle handle(nullptr, &curl_easy_cleanup);
    // Made on the thread's first request and tried again on the next one if that fails; the caller
    // must handle null. The reset below clears the previous request's options but keeps open
    // connections.
    if (!handle) handle.reset(curl_easy_init());
    if (handle) curl_easy_reset(handle.get());
    return handle.get();
}

// Chooses the verb and attaches the body. POST and PUT set the body fields even when it is empty,
// so libcurl sends a body of length 0 instead of asking a read callback for data.
void SetMethod(CURL* curl, const HttpRequest& request) {
    bool withBody =
        !request.body.empty() || request.method == HttpMethod::Post || request.method == HttpMethod::Put;
    if (request.method == HttpMethod::Post) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
    } else if (request.method == HttpMethod::Get) {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else {
        // This changes just the verb libcurl writes. PUT, or DELETE with a body, is otherwise sent
        // the way a POST is, through the fields below.
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, HttpMethodName(request.method));
    }
    if (withBody) {
        // The explicit size lets a body contain zero bytes; without it libcurl would measure the
        // data with strlen. CURLOPT_POSTFIELDS does not copy, so the request must stay alive until
        // the transfer ends.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    }
}

std::atomic<int> gInFlight{0};

// Names under "invalid" are reserved never to resolve, so asking a resolver about them only
// waits: on a machine whose resolver does not answer, several seconds a request. The game's
// placeholder addresses use them.
bool IsReservedInvalidHost(const std::string& url) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
    char* raw = nullptr;
    // A URL that does not parse counts as not reserved, which leaves it to the transfer itself to
    // report the error.
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(parsed.get(), CURLUPART_HOST, &raw, 0) != CURLUE_OK)
        return false;
    std::string host(raw);
    curl_free(raw);
    // Host names ignore case and may end in a root dot: "A.INVALID." becomes "a.invalid" and
    // matches. The dot in the suffix keeps "notinvalid" from matching.
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    if (!host.empty() && host.back() == '.') host.pop_back();
    const std::string suffix = ".invalid";
    return host == "invalid" ||
           (host.size() > suffix.size() && host.compare(host.size() - suffix.size(), suffix.size(), suffix) == 0);
}

// Checks the request, sets up the thread's handle, runs the transfer and classifies the result.
// The early returns that set no outcome rely on HttpResponse starting as ConnectionError.
HttpResponse PerformUnguarded(const HttpRequest& request) {
    EnsureCurl();
    Exchange ex;
    ex.limit = request.maxResponseBytes;
    CURL* curl = ThreadHandle();
    if (!curl) {
        ex.response.error = "libcurl could not start a request";
        return ex.response;
    }
    // Refused here because setting CURLOPT_POSTFIELDS would turn the request into a POST.
    if (request.method == HttpMethod::Get && !request.body.empty()) {
        ex.response.outcome = HttpOutcome::DataProcessingError;
        ex.response.error = "a GET request carries no body";
        return ex.response;
    }
    for (const auto& h : request.headers) {
        // A line break would end the header early and make the rest a line of its own in the
        // request.
        if ((h.name + h.value).find_first_of("\r\n") != std::string::npos || h.name.empty()) {
            ex.response.outcome = HttpOutcome::DataProcessingError;
            ex.response.error = "header '" + h.name + "' is empty or has a line break";
            return ex.response;
        }
    }
    if (IsReservedInvalidHost(request.url)) {
        ex.response.error = "Could not resolve host: a name under .invalid never resolves";
        return ex.response;
    }
    HeaderList headers(nullptr, &curl_slist_free_all);
    // No "Expect: 100-continue" round trip before a body.
    headers.reset(curl_slist_append(headers.release(), "Expect:"));
    // curl_slist_append returns the head of the list, so the owner releases its pointer and takes
    // the result back. Resetting without the release would free the list just extended.
    for (const auto& h : request.headers) {
        // libcurl reads "Name:" with nothing after it as an order to leave that header out;
        // "Name;" sends it with an empty value.
        std::string line = h.value.empty() ? h.name + ";" : h.name + ": " + h.value;
        headers.reset(curl_slist_append(headers.release(), line.c_str()));
    }
    // libcurl writes its error text here during the transfer. It starts zeroed so that an empty
    // first character later means no text was given.
    char message[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    // Keeps libcurl from using signals for its time-outs, which does not work with transfers on
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &ex);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &ex);
    // The progress callback is off by default; without this line OnProgress would not run and
    // GiveUpAfter could not end a running transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    if (request.timeoutSeconds > 0) {
        // The floor of 1 matters because libcurl takes 0 as no limit: 0.0004 s is 0.4 ms, which
        // would be cut to 0 and becomes 1 instead.
        long ms = static_cast<long>(std::max(1.0, request.timeoutSeconds * 1000.0));
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, ms);
    }
    SetMethod(curl, request);

    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    // Read before the result is checked, so a transfer that breaks off after the status line still
    // reports its status.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // The handle stays with the thread; nothing of this request may outlive it.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    ex.response.status = static_cast<int>(status);
    if (code != CURLE_OK) {
        ex.response.outcome = ex.tooLarge ? HttpOutcome::DataProcessingError : OutcomeOf(code);
        ex.response.error = ex.tooLarge
                                ? "reply larger than " + std::to_string(request.maxResponseBytes) + " bytes"
                                : std::string(message[0] ? message : curl_easy_strerror(code));
        return ex.response;
    }
    // Redirects have been followed by now, so a 3xx here is one that led nowhere, such as 304. The
    // body and headers stay in the response for the caller to read.
    if (status < 200 || status > 299) {
        ex.response.outcome = HttpOutcome::ProtocolError;
        ex.response.error = "HTTP " + std::to_string(status);
        return ex.response;
    }
    ex.response.outcome = HttpOutcome::Success;
    return ex.response;
}

}  // namespace

// The text is also what SetMethod puts on the wire for PUT and DELETE. The last return serves
// values outside the enum.
const char* HttpMethodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get:
            return "GET";
        case HttpMethod::Post:
            return "POST";
        case HttpMethod::Put:
            return "PUT";
        case HttpMethod::Delete:
            return "DELETE";
    }
    return "GET";
}

const char* HttpOutcomeName(HttpOutcome outcome) {
    switch (outcome) {
        case HttpOutcome::Success:
            return "Success";
        case HttpOutcome::ProtocolError:
            return "ProtocolError";
        case HttpOutcome::Timeout:
            return "Timeout";
        case HttpOutcome::ConnectionError:
            return "ConnectionError";
        case HttpOutcome::DataProcessingError:
            return "DataProcessingError";
    }
    return "ConnectionError";
}

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    auto same = [](std::string_view a, std::string_view b) {
        // This form of std::equal compares lengths too, so "Content" does not match
        // "Content-Type". The casts are needed because std::tolower is undefined for negative char
        // values.
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
        });
    };
    for (const auto& h : headers) {
        if (same(h.name, name)) return h.value;
    }
    return std::nullopt;
}

void HttpClient::GiveUpAfter(double seconds) {
    // At 10000 ms on the clock, 2.5 seconds gives 12500. At least 1 ms is added, so zero or
    // negative seconds still set a deadline, which passes almost at once.
    giveUpAt = SteadyMilliseconds() + std::max<int64_t>(1, static_cast<int64_t>(seconds * 1000));
}

void HttpClient::ResetGiveUp() {
    giveUpAt = 0;
}

// An exception leaving this on a worker would skip both SetResult and the count-down in Send: the
// awaiting code would get no answer and InFlight would stay raised.
HttpResponse HttpClient::Perform(const HttpRequest& request) {
    try {
        return PerformUnguarded(request);
    } catch (const std::exception& ex) {
        HttpResponse failed;
        failed.outcome = HttpOutcome::DataProcessingError;
        failed.error = ex.what();
        return failed;
    }
}

Task<HttpResponse> HttpClient::Send(HttpRequest request) {
    // Initialise libcurl on the calling thread before the worker pool exists, so its exit-time
    // cleanup is registered first and runs after the pool has joined its threads.
    EnsureCurl();
    // Counted before the work is submitted; a fast worker could otherwise count down first and
    // InFlight would briefly read -1.
    gInFlight.fetch_add(1);
    // Counted out only once the answer is handed to the task: whoever waits for nothing in
    // flight then finds its continuation already queued for the main thread.
    TaskCompletionSource<HttpResponse> answer;
    // The closure owns the request, so the strings libcurl points to live as long as the transfer,
    // whatever the caller does meanwhile.
    WorkerPool::Submit([answer, request = std::move(request)] {
        answer.SetResult(Perform(request));
        gInFlight.fetch_sub(1);
    });
    return answer.task();
}

int HttpClient::InFlight() {
    return gInFlight.load();
}

Task<HttpResponse> HttpClient::Get(std::string url, std::vector<HttpHeader> headers, double timeoutSeconds) {
    // The braces follow the field order of HttpRequest: method, url, body, headers, timeout. The
    // reply limit is left at its default, 64u << 20 or 67,108,864 bytes; a caller who needs
    // another one uses Send.
    return Send({HttpMethod::Get, std::move(url), {}, std::move(headers), timeoutSeconds});
}

Task<HttpResponse> HttpClient::Post(std::string url, std::string body, std::vector<HttpHeader> headers,
                                    double timeoutSeconds) {
    return Send({HttpMethod::Post, std::move(url), std::move(body), std::move(headers), timeoutSeconds});
}

Task<HttpResponse> HttpClient::Put(std::string url, std::string body, std::vector<HttpHeader> headers,
                                   double timeoutSeconds) {
    return Send({HttpMethod::Put, std::move(url), std::move(body), std::move(headers), timeoutSeconds});
}

Task<HttpResponse> HttpClient::Delete(std::string url, std::string body, std::vector<HttpHeader> headers,
                                      double timeoutSeconds) {
    return Send({HttpMethod::Delete, std::move(url), std::move(body), std::move(headers), timeoutSeconds});
}

}  // namespace engine
