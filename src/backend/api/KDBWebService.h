#pragma once

#include <deque>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Routine.h"
#include "foundation/ISelfInstantiatingMonoSingleton.h"
#include "foundation/PersistentMonoSingleton.h"

// The client of the game's backend API. Each endpoint builds a JSON body and runs one request
// through the transport; nothing is retried.
class KDBWebService : public PersistentMonoSingleton<KDBWebService>, public ISelfInstantiatingMonoSingleton {
public:
    enum class HttpRequestType { POST = 0, GET = 1 };

    // Called once when a request has ended: wwwError unless it completed at the HTTP level, with
    // whatever body text came back.
    using RequestDone = std::function<void(bool wwwError, const std::string& wwwData)>;
    struct Request {
        HttpRequestType requestType = HttpRequestType::POST;
        std::string wwwMethod;
        nlohmann::ordered_json dataToSend;
        float limitTime = 0;
    };
    // What carries a request to the backend and reports its end (on the main thread, at once or
    // in a later frame). With none connected every request ends as a transport error.
    using Transport = std::function<void(const Request& request, RequestDone done)>;
    static void SetTransport(Transport transport);

    // The request routine: sends, waits frame by frame until the request has ended, then calls
    // actionToDo.
    engine::Routine UtilDoWWWRequest(HttpRequestType requestType, std::string wwwMethod,
                                     nlohmann::ordered_json dataToSend, RequestDone actionToDo,
                                     float limitTime);
    // True when the reply is a backend envelope whose "Request" is true; returnData gets the reply
    // object (empty when the test fails before it was read or "Request" is missing).
    static bool UtilIsRequestSuccsses(const std::string& data, nlohmann::ordered_json& returnData);

    // Queues the web build's key-value text; texts go out one at a time, in order, each once.
    void SaveWebData(const std::string& dataToSave);

    std::deque<std::string> webDataToSaveQueue;
    bool webDataSaveInProgress = false;

private:
    engine::Routine KSaveWebPlayerData(std::string webDataToSave);
};
