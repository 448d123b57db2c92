#pragma once

// The purchase popup was hidden or destroyed.
struct PopupShopPurchaseClosedMessage {};
