/*
 * Gathers the settings into one object; the address is taken by value and moved, which saves a
 * second copy.
 */
#include "bridge/ChannelObj.h"

#include <utility>

ChannelObj::ChannelObj(Channel channel, std::string mailAddress, bool showMoreGames, bool showYsclBtn,
                       bool showMailLabel, bool showIcon)
    : initChannel(channel), mail(std::move(mailAddress)), moreGames(showMoreGames), ysclBtn(showYsclBtn),
      showMail(showMailLabel), showAdIcon(showIcon) {}
