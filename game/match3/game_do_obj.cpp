#include "game/match3/game_do_obj.h"

#include "game/match3/game_control.h"
#include "game/match3/map_ground.h"

void GameDoObj::JihuoBorad() {
    GameControl& gc = *gameControl;
    if (MapGround* layer = gc.m_grassLayer.Get()) layer->JihuoBorad(gc.Row_InMap, gc.Col_InMap, gc.GrassBg_Arr);
}

void GameDoObj::JihuoOilBorad() {
    GameControl& gc = *gameControl;
    if (MapGround* layer = gc.m_grassLayer.Get()) layer->JihuoBorad(gc.Row_InMap, gc.Col_InMap, gc.OilBg_Arr);
}
