#include "backend/api/KDBWebService.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <stdexcept>

#include "player/KPlayer.h"
#include "shell/KDebug.h"

namespace {

KDBWebService::Transport& CurrentTransport() {
    static KDBWebService::Transport transport;
    return transport;
}

constexpr float kWebSaveLimitSeconds = 5.0f;

bool RequestFlag(const nlohmann::ordered_json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0.0;
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (text == "true") return true;
        if (text == "false") return false;
        throw std::invalid_argument("\"Request\" is not a boolean: " + value.get<std::string>());
    }
    throw std::invalid_argument("\"Request\" is not a boolean: " + value.dump());
}

}  // namespace

void KDBWebService::SetTransport(Transport transport) {
    CurrentTransport() = std::move(transport);
}

engine::Routine KDBWebService::UtilDoWWWRequest(HttpRequestType requestType, std::string wwwMethod,
                                                nlohmann::ordered_json dataToSend, RequestDone actionToDo,
                                                float limitTime) {
    struct Outcome {
        bool ended = false;
        bool wwwError = true;
        std::string wwwData;
    };
    auto outcome = std::make_shared<Outcome>();
    RequestDone done = [outcome](bool wwwError, const std::string& wwwData) {
        if (outcome->ended) return;
        *outcome = Outcome{true, wwwError, wwwData};
    };
    Request request{requestType, std::move(wwwMethod), std::move(dataToSend), limitTime};
    if (const Transport& transport = CurrentTransport()) {
        transport(request, done);
    } else {
        done(true, "");
    }
    // A plain pointer in the wait: the frame keeps `outcome` alive while the wait can run.
    const Outcome* state = outcome.get();
    auto ended = [state] { return state->ended; };
    co_await engine::WaitUntil(ended);
    if (actionToDo) actionToDo(outcome->wwwError, outcome->wwwData);
}

bool KDBWebService::UtilIsRequestSuccsses(const std::string& data, nlohmann::ordered_json& returnData) {
    returnData = nlohmann::ordered_json::object();
    if (data.empty()) return false;
    try {
        auto value = nlohmann::ordered_json::parse(data);
        // The backend wraps the reply object's text in a JSON string; a bare object reads the same.
        auto reply = value.is_string() ? nlohmann::ordered_json::parse(value.get<std::string>()) : value;
        if (!reply.is_object()) throw std::invalid_argument("the reply is not an object");
        auto request = reply.find("Request");
        if (request == reply.end()) return false;
        bool success = RequestFlag(*request);
        returnData = std::move(reply);
        return success;
    } catch (const std::exception& e) {
        KDebug::Log(std::string("WWW Request exception: ") + e.what());
        returnData = nlohmann::ordered_json::object();
        return false;
    }
}

void KDBWebService::SaveWebData(const std::string& dataToSave) {
    webDataToSaveQueue.push_back(dataToSave);
    if (webDataSaveInProgress) return;
    std::string next = std::move(webDataToSaveQueue.front());
    webDataToSaveQueue.pop_front();
    StartCoroutine(KSaveWebPlayerData(std::move(next)));
}

engine::Routine KDBWebService::KSaveWebPlayerData(std::string webDataToSave) {
    webDataSaveInProgress = true;
    for (;;) {
        nlohmann::ordered_json body = {{"fbid", KPlayer::GetPlayerFBID()}, {"dataToSave", webDataToSave}};
        co_await UtilDoWWWRequest(
            HttpRequestType::POST, "SaveWebData", std::move(body),
            [](bool wwwError, const std::string& wwwData) {
                if (wwwError) {
                    KDebug::Log("www KSSaveUserData error. error data: " + wwwData);
                    return;
                }
                nlohmann::ordered_json ignored;
                UtilIsRequestSuccsses(wwwData, ignored);
            },
            kWebSaveLimitSeconds);
        if (webDataToSaveQueue.empty()) break;
        webDataToSaveQueue.front().swap(webDataToSave);
        webDataToSaveQueue.pop_front();
    }
    webDataSaveInProgress = false;
}
