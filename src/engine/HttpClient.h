#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Task.h"

namespace engine {

enum class HttpMethod { Get, Post, Put, Delete };
const char* HttpMethodName(HttpMethod method);

// How a request ended. Only Success has a 2xx status; ProtocolError means the server answered
// with another status; the others mean there was no usable answer.
enum class HttpOutcome { Success, ProtocolError, Timeout, ConnectionError, DataProcessingError };
const char* HttpOutcomeName(HttpOutcome outcome);

struct HttpHeader {
    std::string name;
    std::string value;
};

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;   // http or https only
    std::string body;  // POST and PUT always send it, DELETE when not empty; GET must have none
    std::vector<HttpHeader> headers;
    double timeoutSeconds = 30;  // the whole exchange; 0 for none
    size_t maxResponseBytes = 64u << 20;
};

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::ConnectionError;
    int status = 0;  // 0 when no answer arrived
    std::string body;
    std::vector<HttpHeader> headers;  // of the final answer, as received
    std::string error;                // what went wrong; empty on success

    bool ok() const { return outcome == HttpOutcome::Success; }
    // The first header of that name, compared without case.
    std::optional<std::string> Header(std::string_view name) const;
};

// HTTP through libcurl. Requests run on the worker pool; the task's continuations run on the
// main thread. Every failure is an HttpResponse with its outcome: the tasks never fault.
// Redirects are followed (up to 10); only http and https are spoken; a header with a line
// break and a GET with a body are refused before anything is sent.
class HttpClient {
public:
    static Task<HttpResponse> Send(HttpRequest request);

    static Task<HttpResponse> Get(std::string url, std::vector<HttpHeader> headers = {},
                                  double timeoutSeconds = 30);
    static Task<HttpResponse> Post(std::string url, std::string body, std::vector<HttpHeader> headers = {},
                                   double timeoutSeconds = 30);
    static Task<HttpResponse> Put(std::string url, std::string body, std::vector<HttpHeader> headers = {},
                                  double timeoutSeconds = 30);
    static Task<HttpResponse> Delete(std::string url, std::string body = {},
                                     std::vector<HttpHeader> headers = {}, double timeoutSeconds = 30);

    // The same exchange on the calling thread (tools and worker code).
    static HttpResponse Perform(const HttpRequest& request);

    // Every request still running `seconds` from now, and any started after, gives up then with
    // a timeout: a quitting program waits no longer for a server that does not answer.
    static void GiveUpAfter(double seconds);
    // Requests run to their own time limits again (tests).
    static void ResetGiveUp();

    // Requests sent through Send and not answered yet.
    static int InFlight();
};

}  // namespace engine
