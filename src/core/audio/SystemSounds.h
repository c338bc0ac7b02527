/*
 * Numbers the built-in sounds and registers their names, so that a sound can be passed around as a
 * value and turned into text when its asset is needed. The enumerator spelling therefore acts as
 * data as well as code.
 */
#pragma once
// The built-in sounds; a value's name is the name of its sound asset.
#include <cstdint>

#include "base/EnumNames.h"

namespace cv {

// Mixed capitals and endings such as _02 belong to the asset names, so tidying an enumerator would
// change the name that is looked up. Each number is written out, so a new entry with an unused
// number can be inserted anywhere without shifting the others.
enum class SystemSounds : int32_t {
    Allow_put_to = 0,
    tile_put_to_batch = 1,
    tile_take_from_batch = 2,
    bag_close = 3,
    bag_into = 4,
    bag_open = 5,
    bag_out = 6,
    bag_put_down = 7,
    batch_quantity = 8,
    Card_add_to_batch = 9,
    Card_deal_one_card = 10,
    Card_deal_several_cards = 11,
    Card_shuffle = 12,
    Card_take_from_batch = 13,
    Click = 14,
    counter_down = 15,
    counter_up = 16,
    dice_launch_03 = 17,
    Dice_set_number_1 = 18,
    Error = 19,
    Select = 20,
    game_finish = 21,
    game_start = 22,
    go_to_saved_camera = 23,
    item_delete = 24,
    item_lock = 25,
    item_take_to_hand = 26,
    item_unlock = 27,
    new_message = 28,
    open_menu_1 = 29,
    open_menu_2 = 30,
    player_comes = 31,
    player_kick = 32,
    player_out = 33,
    player_promote = 34,
    save_camera = 35,
    send_message = 36,
    token_add_to_batch_02 = 37,
    token_deal_one_token = 38,
    token_deal_several_tokens = 39,
    token_shuffle_02 = 40,
    token_shuffle_03 = 41,
    token_take_from_batch_03 = 42,
    zoom = 43,
    Scoring = 44,
};

}  // namespace cv

// Must be kept in step with the enum above by hand; the names stand in the same order as the
// values, from 0 to 44.
CV_ENUM_NAMES(cv::SystemSounds, Allow_put_to, tile_put_to_batch, tile_take_from_batch, bag_close, bag_into, bag_open,
              bag_out, bag_put_down, batch_quantity, Card_add_to_batch, Card_deal_one_card, Card_deal_several_cards,
              Card_shuffle, Card_take_from_batch, Click, counter_down, counter_up, dice_launch_03, Dice_set_number_1, Error,
              Select, game_finish, game_start, go_to_saved_camera, item_delete, item_lock, item_take_to_hand, item_unlock,
              new_message, open_menu_1, open_menu_2, player_comes, player_kick, player_out, player_promote, save_camera,
              send_message, token_add_to_batch_02, token_deal_one_token, token_deal_several_tokens, token_shuffle_02,
              token_shuffle_03, token_take_from_batch_03, zoom, Scoring);
