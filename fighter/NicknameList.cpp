/*
 * Holds the nicknames as one text and turns it into a list on first use. The adjacent literals
 * join into a single string, so each line but the last has to end with a comma: without the one
 * after "☠Omen☠", that name and "Player19384" would become one entry. A comma can't be part of a
 * name, and blanks around a name are kept.
 */
#include "fighter/NicknameList.h"

// Latin, Cyrillic and decorated handles, and numbered "Player" names, so that bots look like other
// people's fighters. " Drifter" keeps its leading blank: the entries are taken as they are.
const std::string_view NicknameList::kText =
    "SlideMaster,Dynamo,Шторм,Пельмень,ⓝⓘⓝⓙⓐ,Рысь,☠Omen☠,"
    "Player19384,Sparky,♦Diamond♦,Moose,Ворон,Wolfie,Turbo,CaptainSlide,✧Wisp✧,"
    "Rocket,ТёмныйРыцарь,NoobHunter,Player6612,✿Blossom✿,SilentFox,Griffin,"
    "《Ghost》,Rhino,DukeDasher99,Rogue,Cyclops,Bandit,Jetstream,Тигр,Burrito,Zer0Chill,"
    "『Ronin』,⚜Baron⚜,Викинг,Филин,Muffin,Дракон,Viper,❤Heart❤,"
    "Zigzag,♠Ace♠,Puma,Glitch,Nomad,Crow,♛King♛,ℍ𝕒𝕨𝕜,Player73829,Magpie,"
    "☾Luna☽,Piranha,Byte,Саня228,Player24568,Димон,Квас,IronFist,"
    "Медведь,Basilisk,Player4821,Minotaur,Hippo,Player3377,Cerberus,Penguin,Sprocket,"
    "Серёга,Player48302,Tiger,Gorgon,Bison,MrBeanbag42, Drifter,Сокол,Thunder,Gecko,"
    "SirPushALot,Тень,Golem,Пёс,TurboTom,Avalanche,Narwhal,Борщ,Hydra,Player8890,"
    "Pixel,Самурай,Tornado,Player2451,★Star★,Разбойник,ShadowStep,"
    "【Samurai】,☠Reaper☠,Mystic_Mia,Falcon,Pancake,Gizmo,Widget,Eagle,"
    "𝔇𝔯𝔞𝔤𝔬𝔫,CrazyCat,Komodo,Mamba,Player9958,Elf_Archer,⚔Blade⚔,"
    "Player6045,L33tDash,Cobra,Player42276,Nacho,Player30912,𝓢𝓽𝓸𝓻𝓶,Player36187,"
    "NightOwl,Kraken,Сырник,Player98214,♫Melody♫,Leviathan,Blaze,Lynx,BaronVonDash,"
    "Wyvern,Pickle,Boomer,Barracuda,♕Queen♕,Toucan,❄Frost❄,♞Knight♞,NightRider,"
    "Iguana,Player91035,Player12640,Вареник,☆Nova☆,Waffle,Метель,Лёха,"
    "ｆｏｘ,Sphinx,Manticore,Ниндзя,Dark_Lord_7,☀Sol☀,Кощей,Outlaw,"
    "𝕍𝕚𝕡𝕖𝕣,Ястреб,ᴅᴀꜱʜᴇʀ,Кузнечик,Призрак,Marlin,"
    "ToxicTaco,Noodle,Sunny_Day,Барс,Чебурек,Player55610,Pegasus,Otter,☯Zen☯,"
    "Beaver,Walrus,Biscuit,DrDash,Player7302,LadyKnife,Parrot,ProGamer2k,Ёжик,✦Spark✦,"
    "Волк,Raptor,Змей,Comet,Player1786,Troll,⚡Volt⚡,Бобёр,Volcano,Taco,Storm,"
    "БыстрыйЛис,ꜱʜᴀᴅᴏᴡ,Буря,QuickPaws,Frosty,Вован,Казак,"
    "Pelican,Молния,BlueComet,Котик,SneakyPete,Player7719,Orca,LuckyLuke,"
    "Витязь,Harpy,Panther,Чайка,♪Echo♪,Player67003,Гроза,Player5134,"
    "Snowball,Леший,Домовой,Jaguar,RedFury,Буян,Player81147,Goblin,xXSlayerXx,"
    "Богатырь,Valkyrie,Badger,Ogre,Gadget,Kappa123,Titan,Chimera,Hawk,Лиса,Banshee,"
    "Вихрь,Cookie,DashKing,Зайка,Player2399,Yeti,Phoenix,Блинчик,Nitro,"
    "Rambler,Raven";

// The local static is built on the first call and lives until the program ends, so the returned
// reference can be kept and later calls don't split again.
const std::vector<std::string>& NicknameList::entries() {
    static const std::vector<std::string> list = split(kText);
    return list;
}

// Returns one entry more than there are commas, so the list is never empty, and an empty text
// gives one empty entry. In UTF-8 the comma's byte never occurs inside a longer character, so the
// search can't cut a Cyrillic or decorated name apart.
std::vector<std::string> NicknameList::split(std::string_view text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = text.find(',', from);
        // In "Rambler,Raven" the first comma is at 7, which yields "Rambler" and moves from to 8;
        // no further comma is found, so the rest, "Raven", is the last entry. A trailing comma
        // would add an empty one.
        out.emplace_back(text.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
        if (comma == std::string_view::npos) return out;
        from = comma + 1;
    }
}
