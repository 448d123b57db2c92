#pragma once

// The economy service's purchase calls: the game buys through the balance and inventory calls,
// so none are needed.
class PlayerPurchase {};
