#pragma once

// The shooters' UI templates: the carousel, the shop's cards and module, and its three popups.
class ShooterTemplates {
public:
    static void Register();
};
