#pragma once
// The tags of the event bus. The numbers are fixed: screens and tools refer to them.
enum class EventType : int {
    ON_HOUSE_ITEM_MOVE = 0,
    ON_STEPBTN_CANCEL = 1,
    ON_STEP_SELECTION_OPEN = 2,
    ON_STEP_SELECTION_CLOSE = 3,
    ON_LEVEL_CHANGED = 4,  // payload: int, house index
    ON_GOLD_CHANGED = 5,
    ON_ENERGY_CHANGED = 6,
    ON_DIAMOND_CHANGED = 7,
    ON_BUY_STEP = 8,  // payload: the bought step's BuyData
    JUMP_SCENE = 9,
    SCROLL_TO_HOUSE = 10,         // payload: int, room index
    ON_SELECT_TOGGLE_CLICK = 11,  // payload: int, variant index
    ON_NEXT_ROOM = 12,
    HIDE_MAIN_BTN = 13,
    SHOW_MAIN_BTN = 14,
    SET_PROGRESS = 15,
    REWARD_GIFTBOX = 16,  // payload: int, 1 the full box, 2 the half box
    ON_GET_REWARD = 17,   // payload: the reward dictionary
    ON_UPDATE_GAME = 18,
    ON_CHANGE_LANGUAGE = 19,
    ON_BUY_GOLDPASS = 20,
};
