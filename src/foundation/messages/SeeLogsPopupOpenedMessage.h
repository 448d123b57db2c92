#pragma once

// The log list popup is shown.
struct SeeLogsPopupOpenedMessage {};
