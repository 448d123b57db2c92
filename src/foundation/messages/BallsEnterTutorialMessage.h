#pragma once

// The marbles of a level have entered, before the session's level count rises.
struct BallsEnterTutorialMessage {};
