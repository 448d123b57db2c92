/*
 * Builds and sends the HTTP requests behind the header's Get, Post, Put and Delete, and judges
 * their replies. Run first calls Send, which returns the pending reply together with its address
 * and method, and later Succeeded, which needs those two to log a failure.
 */
#include "foundation/RestService.h"

#include "engine/Log.h"

namespace Fernhollow::Utils {

RestService::RestService(std::string baseUrl, int32_t timeout)
    : _baseUrl(std::move(baseUrl)), _timeout(timeout) {}

RestService::Exchange RestService::Send(engine::HttpMethod method, const std::string& methodName,
                                        const Dictionary* body) const {
    engine::HttpRequest request;
    request.method = method;
    request.url = UrlOf(methodName);
    if (body) request.body = engine::JsonRecord::Dump(engine::Json(*body));
    request.headers.push_back({"Content-Type", "application/json"});
    request.timeoutSeconds = _timeout;
    // Copied before the request is moved into the client, because the exchange still needs the
    // address for error messages.
    std::string url = request.url;
    return Exchange{std::move(url), method, engine::HttpClient::Send(std::move(request))};
}

bool RestService::Succeeded(const Exchange& exchange, const engine::HttpResponse& response) {
    if (response.ok()) return true;
    engine::Log::Error("Web request failed: " + exchange.url +
                       ",  with status: " + engine::HttpOutcomeName(response.outcome) +
                       ", methodName: " + engine::HttpMethodName(exchange.method));
    return false;
}

// The success handler ignores the reply, so a body that is empty or not JSON cannot fail the task.
engine::Task<WebResponse<bool>> RestService::Delete(const std::string& methodName) const {
    return Run<bool>(
        engine::HttpMethod::Delete, methodName, nullptr,
        [](const Exchange&, const engine::HttpResponse&) { return WebResponse<bool>(true, true); });
}

}  // namespace Fernhollow::Utils
