#pragma once

// The engine logged an exception.
struct ExceptionHappenedMessage {};
