#pragma once

// A calendar event started.
struct EventStartMessage {};
