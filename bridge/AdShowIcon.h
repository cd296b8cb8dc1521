#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

/// Shows its own object, the ad icon, when the channel settings held at its first frame say so.
class AdShowIcon : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "AdShowIcon";
    static void describe(engine::ClassBuilder<AdShowIcon>& b);

    void start() override;

    void ChengeShow(bool show);
};
