/*
 * Names the three JokeSettings fields that make up its JSON record.
 */
#include "ui/dialogs/JokeSettings.h"

#include "service/json/JsonRecord.h"

CV_JSON_RECORD(cv::JokeSettings, Mask, Count, Duration)
