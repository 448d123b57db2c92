#pragma once

// Declared; nothing posts it.
struct ChainOfferPopupAnimationEndedMessage {};
