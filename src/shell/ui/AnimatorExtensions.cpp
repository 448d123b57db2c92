/*
 * Gives 0 for a null animator, so callers need no check first.
 */
#include "shell/ui/AnimatorExtensions.h"

float AnimatorExtensions::GetClipLength(const engine::Animator* animator, const std::string& clipName) {
    return animator ? animator->GetClipLength(clipName) : 0.f;
}
