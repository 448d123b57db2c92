/*
 * Plain data carriers for answers: a common base holds the cancelled flag, the error text, the raw
 * text and the parsed entries, and one derived type per kind of answer adds its own fields.
 * Nothing is parsed or checked here, so whoever fills an object decides which fields hold data.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/JsonRecord.h"
#include "engine/render/Sprite.h"

// The shapes of the social network's answers as a Windows host hands them over.
namespace FBWin {

class IResult {
public:
    IResult() = default;
    // The strings and the map are taken by value and moved into the members, so passing
    // temporaries costs no copy.
    IResult(bool cancelled, std::string error, std::string rawResult, std::map<std::string, engine::Json> resultDictionary)
        : Cancelled(cancelled), Error(std::move(error)), RawResult(std::move(rawResult)),
          ResultDictionary(std::move(resultDictionary)) {}
    // Virtual so that deleting an answer through a pointer to this base also releases the derived
    // type's members.
    virtual ~IResult() = default;

    bool Cancelled = false;
    std::string Error;
    std::string RawResult;
    std::map<std::string, engine::Json> ResultDictionary;
};

class IAppLinkResult : public IResult {
public:
    IAppLinkResult() = default;
    std::map<std::string, engine::Json> Extras;
    std::string Ref;
    std::string TargetUrl;
    std::string Url;
};

class IAppRequestResult : public IResult {
public:
    IAppRequestResult() = default;
    std::string RequestID;
    std::vector<std::string> To;
};

class IGraphResult : public IResult {
public:
    IGraphResult() = default;
    std::vector<engine::Json> ResultList;
    engine::SpritePtr Texture;
};

class ILoginResult : public IResult {
public:
    ILoginResult() = default;
    std::string AccessToken;
};

class IShareResult : public IResult {
public:
    IShareResult() = default;
    std::string PostId;
};

}  // namespace FBWin
