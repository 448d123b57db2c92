/*
 * Carries a support request's text, contact address, tags and player details as one record, and
 * hands each member to the visitor f under its JSON name, so the record stays independent of the
 * visitor's type.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The customer-support form as the backend takes it.
struct FeedbackDto {
    std::string Description;
    std::string Email;
    std::vector<std::string> Tags;
    std::string DeviceId;
    std::string FacebookId;
    int32_t SubjectID = 0;
    int32_t Level = 0;

    template <class F>
    void JsonFields(F& f) {
        f.field("Description", Description);
        f.field("Email", Email);
        f.field("Tags", Tags);
        f.field("DeviceId", DeviceId);
        f.field("FacebookId", FacebookId);
        f.field("SubjectID", SubjectID);
        f.field("Level", Level);
    }
};
