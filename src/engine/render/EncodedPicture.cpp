/*
 * Turns encoded bytes into textures. Decode checks size and signature before SDL_image sees the
 * bytes, and Download feeds it the body of a successful answer under the same size limit. Both
 * report failure as a logged nullptr.
 */
#include "engine/render/EncodedPicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/HttpClient.h"
#include "engine/Log.h"

namespace engine {

bool EncodedPicture::LooksLikePngOrJpeg(std::string_view bytes) {
    static constexpr std::string_view kPng = "\x89PNG\r\n\x1a\n";
    static constexpr std::string_view kJpeg = "\xFF\xD8\xFF";
    // substr stops at the end of the data, so short or empty input simply compares unequal.
    return bytes.substr(0, kPng.size()) == kPng || bytes.substr(0, kJpeg.size()) == kJpeg;
}

std::shared_ptr<Texture2D> EncodedPicture::Decode(std::string_view bytes, std::string name) {
    if (bytes.size() > kMaxBytes) {
        Log::Error("Picture " + name + ": " + std::to_string(bytes.size()) + " bytes is too large");
        return nullptr;
    }
    if (!LooksLikePngOrJpeg(bytes)) {
        Log::Error("Picture " + name + ": the bytes are neither PNG nor JPEG");
        return nullptr;
    }
    // The stream reads the caller's bytes in place, so they must outlive the decoding below. The
    // size check above keeps the length within int.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) {
        Log::Error("Picture " + name + ": " + SDL_GetError());
        return nullptr;
    }
    // The type is named so that SDL_image never guesses another decoder for these bytes.
    const char* type = bytes[0] == '\x89' ? "PNG" : "JPG";
    // The 1 hands the stream to SDL_image, which closes it even when decoding fails.
    SDL_Surface* surface = IMG_LoadTyped_RW(stream, 1, type);
    if (!surface) {
        Log::Error("Picture " + name + " does not decode: " + IMG_GetError());
        return nullptr;
    }
    // The name is moved away here, so the message below cannot use it.
    auto texture = Texture2D::FromSurface(surface, std::move(name));
    if (!texture) Log::Error("Picture: cannot convert the decoded pixels");
    return texture;
}

Task<std::shared_ptr<Texture2D>> EncodedPicture::Download(std::string url, double timeoutSeconds) {
    HttpRequest request;
    // Copied before url is cut below, because the request needs the whole address with its query.
    request.url = url;
    request.timeoutSeconds = timeoutSeconds;
    request.maxResponseBytes = kMaxBytes;
    TaskCompletionSource<std::shared_ptr<Texture2D>> done;
    // Signed picture addresses carry their signature in the query, which stays out of the log.
    url = url.substr(0, url.find('?'));
    // The continuation holds its own copies of done and url, as this function returns before the
    // answer arrives.
    HttpClient::Send(std::move(request)).ContinueWith([done, url](const Task<HttpResponse>& answer) {
        const HttpResponse& response = answer.Result();
        if (!response.ok()) {
            Log::Warning("Picture download " + url + " failed: " + std::string(HttpOutcomeName(response.outcome)) +
                         (response.status ? " " + std::to_string(response.status) : "") +
                         (response.error.empty() ? "" : ": " + response.error));
            done.SetResult(nullptr);
            return;
        }
        // A body that does not decode completes the task with nullptr; the address without its
        // query becomes the texture's name.
        done.SetResult(Decode(response.body, url));
    });
    return done.task();
}

}  // namespace engine
