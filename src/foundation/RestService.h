#pragma once

#include <concepts>
#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/HttpClient.h"
#include "engine/JsonRecord.h"
#include "engine/Task.h"
#include "foundation/WebResponse.h"

namespace Fernhollow::Utils {

// A JSON REST client bound to one base address and timeout. Transport and status failures are
// answers (IsSuccessful false, one error line in the log); a reply that does not decode as T
// fails the task. The continuation and the decoding run on the main thread.
class RestService {
public:
    // Text keys to any JSON value, in insertion order: the body of POST and PUT.
    using Dictionary = engine::Json::object_t;

    RestService(std::string baseUrl, int32_t timeout);

    const std::string& baseUrl() const { return _baseUrl; }
    int32_t timeout() const { return _timeout; }

    // The address is the base followed by the method name, exactly: no separator is added or
    // removed.
    std::string UrlOf(const std::string& methodName) const { return _baseUrl + methodName; }

    template <std::default_initializable T>
    engine::Task<WebResponse<T>> Get(const std::string& methodName) const {
        return Decoded<T>(engine::HttpMethod::Get, methodName, nullptr);
    }
    template <std::default_initializable T>
    engine::Task<WebResponse<T>> Post(const std::string& methodName, const Dictionary& dataToSend) const {
        return Decoded<T>(engine::HttpMethod::Post, methodName, &dataToSend);
    }
    template <std::default_initializable T>
    engine::Task<WebResponse<T>> Put(const std::string& methodName, const Dictionary& dataToSend) const {
        return Decoded<T>(engine::HttpMethod::Put, methodName, &dataToSend);
    }
    // Success is the status alone; the reply's body is not read.
    engine::Task<WebResponse<bool>> Delete(const std::string& methodName) const;

    // Any record as a dictionary: its JSON object read back as a map.
    template <class T>
    static Dictionary SerializeToValidDictionary(const T& obj) {
        engine::Json json = engine::JsonRecord::ToJson(obj);
        if (!json.is_object()) throw std::invalid_argument("SerializeToValidDictionary: not a JSON object");
        return std::move(json.get_ref<Dictionary&>());
    }

private:
    struct Exchange {
        std::string url;
        engine::HttpMethod method;
        engine::Task<engine::HttpResponse> reply;
    };
    Exchange Send(engine::HttpMethod method, const std::string& methodName, const Dictionary* body) const;
    // Logs a failed exchange; true when the reply is a success.
    static bool Succeeded(const Exchange& exchange, const engine::HttpResponse& response);

    // Sends the request; on the main thread a failed exchange gives T's default and false, a
    // successful one what `onSuccess` makes of the reply (which may throw to fail the task).
    template <class T, class OnSuccess>
    engine::Task<WebResponse<T>> Run(engine::HttpMethod method, const std::string& methodName,
                                     const Dictionary* body, OnSuccess onSuccess) const {
        try {
            auto exchange = std::make_shared<Exchange>(Send(method, methodName, body));
            engine::TaskCompletionSource<WebResponse<T>> done;
            exchange->reply.ContinueWith(
                [exchange, done, onSuccess](const engine::Task<engine::HttpResponse>& task) {
                    try {
                        const engine::HttpResponse& response = task.Result();
                        done.SetResult(Succeeded(*exchange, response) ? onSuccess(*exchange, response)
                                                                      : WebResponse<T>(T{}, false));
                    } catch (...) {
                        done.SetError(std::current_exception());
                    }
                });
            return done.task();
        } catch (...) {
            return engine::Task<WebResponse<T>>::FromError(std::current_exception());
        }
    }

    template <class T>
    engine::Task<WebResponse<T>> Decoded(engine::HttpMethod method, const std::string& methodName,
                                         const Dictionary* body) const {
        return Run<T>(
            method, methodName, body, [](const Exchange& exchange, const engine::HttpResponse& response) {
                auto decoded = engine::JsonRecord::Parse<T>(response.body);
                if (!decoded) {
                    throw std::runtime_error("The reply of " +
                                             std::string(engine::HttpMethodName(exchange.method)) + " " +
                                             exchange.url + " does not decode: " + decoded.error());
                }
                return WebResponse<T>(std::move(decoded).value(), true);
            });
    }

    const std::string _baseUrl;
    const int32_t _timeout;
};

}  // namespace Fernhollow::Utils
