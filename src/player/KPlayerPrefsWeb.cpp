/*
 * Keeps the web preferences in memory as one JSON object and passes the whole of it, as text, to
 * an upload callback. A write changes the object at once; the upload behind it goes through a
 * throttle that ends in SavePrefsOnWeb.
 */
#include "player/KPlayerPrefsWeb.h"

KPlayerPrefsWeb::KPlayerPrefsWeb(Upload upload, DataLoaded dataLoaded,
                                 std::shared_ptr<ITimeProvider> timeProvider,
                                 std::shared_ptr<Util::IDelayedExecutor> delayedExecutor)
    : upload_(std::move(upload)),
      dataLoaded_(std::move(dataLoaded)),
      savePrefsOnWebThrottled_([this] { SavePrefsOnWeb(); }, kUploadCooldownSeconds, std::move(timeProvider),
                               std::move(delayedExecutor)) {}

const nlohmann::ordered_json* KPlayerPrefsWeb::Find(const std::string& key) const {
    auto it = prefsForWeb_.find(key);
    // Points into the dictionary itself, so a later write, removal or reload can leave it
    // dangling.
    return it == prefsForWeb_.end() ? nullptr : &*it;
}

void KPlayerPrefsWeb::SavePrefOnWeb(const std::string& key, nlohmann::ordered_json value) {
    prefsForWeb_[key] = std::move(value);
    if (dataLoaded_ && dataLoaded_()) savePrefsOnWebThrottled_.Invoke();
}

void KPlayerPrefsWeb::Remove(const std::string& key) {
    prefsForWeb_.erase(key);
}

void KPlayerPrefsWeb::SetPrefsForWeb(const std::string& dataFromWeb) {
    // With exceptions off, bad text gives a discarded value, which fails the object test below.
    auto parsed = nlohmann::ordered_json::parse(dataFromWeb, nullptr, false);
    prefsForWeb_ = parsed.is_object() ? std::move(parsed) : nlohmann::ordered_json::object();
}

void KPlayerPrefsWeb::SavePrefsOnWeb() {
    if (upload_) upload_(ToJson());
}

std::string KPlayerPrefsWeb::ToJson() const {
    return prefsForWeb_.dump();
}
