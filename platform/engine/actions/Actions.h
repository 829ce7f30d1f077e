#pragma once
// Every action of the engine, for code that uses many of them.
//
//   Action.h            Action, FiniteTimeAction, Speed
//   ActionManager.h     ActionManager (the director's; nodes reach it through runAction)
//   ActionInterval.h    ActionInterval (base for custom interval actions), DelayTime,
//                       Sequence, Spawn, Repeat, RepeatForever
//   ActionMotion.h      MoveTo/MoveBy, JumpTo/JumpBy, BezierTo/BezierBy, ScaleTo/ScaleBy,
//                       RotateTo/RotateBy
//   ActionAppearance.h  FadeTo, FadeIn, FadeOut, TintTo
//   ActionInstant.h     ActionInstant, Show, Hide, ToggleVisibility, Place, RemoveSelf,
//                       CallFunc, CallFuncN, CallFuncND, CallFuncO
//   ActionEase.h        EaseIn/EaseOut/EaseInOut, EaseExponentialIn/Out, EaseSineInOut,
//                       EaseBackIn/Out, EaseElasticIn/Out
//   ActionAnimate.h     Animation (sprite frames with a delay and loops), Animate
//
// Follow is not provided: nothing uses it.

#include "engine/actions/Action.h"
#include "engine/actions/ActionAnimate.h"
#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/ActionMotion.h"
