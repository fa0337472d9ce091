// The one palette every generated picture is painted from: a dark outline,
// then shadow / base / light / highlight per material.
#pragma once
#include <SFML/Graphics/Color.hpp>

namespace pal {

const sf::Color outline      (34, 28, 44);      // every sprite's dark outline
const sf::Color ink          (52, 44, 64);      // text and fine dark detail

// スライム: blue water drop
const sf::Color slimeShadow  (38, 84, 170);
const sf::Color slimeBase    (64, 136, 230);
const sf::Color slimeLight   (120, 186, 250);
const sf::Color slimeShine   (226, 244, 255);

// 弾力マグマ: orange-red magma, glowing cracks
const sf::Color magmaShadow  (140, 36, 28);
const sf::Color magmaBase    (214, 74, 38);
const sf::Color magmaLight   (246, 132, 58);
const sf::Color magmaGlow    (255, 214, 96);

// 冷凍プリン: cream body, caramel top, frost
const sf::Color puddingShadow(200, 168, 112);
const sf::Color puddingBase  (246, 222, 160);
const sf::Color puddingLight (255, 244, 206);
const sf::Color caramel      (150, 84, 36);
const sf::Color caramelLight (198, 124, 56);
const sf::Color frost        (214, 240, 255);

// 結晶魔族: violet crystal, faceted
const sf::Color crystalShadow(88, 44, 140);
const sf::Color crystalBase  (146, 86, 210);
const sf::Color crystalLight (198, 146, 246);
const sf::Color crystalShine (246, 226, 255);

// エンゼルアイ: eye, white wings, golden halo
const sf::Color eyeWhite     (250, 248, 240);
const sf::Color eyeShade     (206, 200, 214);
const sf::Color irisBase     (52, 150, 120);
const sf::Color irisLight    (110, 206, 164);
const sf::Color pupil        (26, 22, 34);
const sf::Color halo         (255, 218, 92);
const sf::Color haloShadow   (214, 160, 48);

// フレイム: flame spirit
const sf::Color flameDeep    (196, 46, 30);
const sf::Color flameBase    (250, 120, 40);
const sf::Color flameLight   (255, 190, 70);
const sf::Color flameCore    (255, 244, 190);

// 石魔像: stone golem with glowing eyes
const sf::Color stoneShadow  (74, 72, 82);
const sf::Color stoneBase    (122, 118, 126);
const sf::Color stoneLight   (168, 164, 166);
const sf::Color stoneShine   (206, 202, 196);
const sf::Color moss         (88, 122, 64);
const sf::Color golemEye     (120, 236, 255);

// Terrain
const sf::Color grassShadow  (62, 116, 58);
const sf::Color grassBase    (92, 156, 72);
const sf::Color grassLight   (136, 190, 92);
const sf::Color roadShadow   (142, 110, 76);
const sf::Color roadBase     (186, 150, 104);
const sf::Color roadLight    (214, 186, 136);
const sf::Color waterDeep    (44, 96, 160);
const sf::Color waterBase    (70, 136, 200);
const sf::Color waterLight   (140, 200, 236);
const sf::Color rockShadow   (86, 80, 84);
const sf::Color rockBase     (130, 122, 120);
const sf::Color woodDark     (92, 58, 38);
const sf::Color woodBase     (138, 92, 56);
const sf::Color leafDark     (40, 92, 50);
const sf::Color leafBase     (64, 132, 62);
const sf::Color flowerPink   (236, 120, 160);
const sf::Color flowerYellow (250, 220, 90);

// Interface
const sf::Color uiFrame      (58, 48, 84);
const sf::Color uiFrameLight (150, 132, 196);
const sf::Color uiFill       (24, 26, 52);
const sf::Color uiGold       (232, 196, 110);
const sf::Color white        (255, 255, 255);
const sf::Color clear        (0, 0, 0, 0);

// Dusk sky for the title painting
const sf::Color duskHigh     (44, 40, 92);
const sf::Color duskMid      (150, 76, 110);
const sf::Color duskLow      (246, 150, 90);

}  // namespace pal
