/*
 * Passes the callback straight to MapIconHandler, adding no behaviour of its own.
 */
#include "shell/popups/MapOfferHandler.h"

void MapOfferHandler::SetCallback(std::function<void()> callback) {
    MapIconHandler::SetCallback(std::move(callback));
}
