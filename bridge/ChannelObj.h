#pragma once

#include "bridge/Channel.h"

#include <string>

/// The channel settings handed to a channel callback. A new one is made for every callback; the
/// receiver keeps no reference to it.
class ChannelObj {
public:
    ChannelObj(Channel channel, std::string mailAddress, bool showMoreGames, bool showYsclBtn, bool showMailLabel,
               bool showIcon);

    Channel initChannel;
    std::string mail;
    bool moreGames;
    bool ysclBtn;
    bool showMail;
    bool showAdIcon;
};
