#pragma once

// The owl's notice, the question-mark popup and the older in-level tutorial card.
namespace OwlPopups {

// Their templates and the tutorial card's animations.
void RegisterTemplates();

}  // namespace OwlPopups
