#pragma once

// A purchase raised the player's payer segment.
struct SegmentationUpdatedMessage {};
