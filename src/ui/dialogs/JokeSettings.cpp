#include "ui/dialogs/JokeSettings.h"

#include "service/JsonRecord.h"

CV_JSON_RECORD(cv::JokeSettings, Mask, Count, Duration)
