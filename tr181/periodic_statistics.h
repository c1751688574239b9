// Name tables of PeriodicStatistics: one sample set, reported as
// "Disabled", with no parameters. Fixed answers: X(name, answer, set result).
#pragma once
#include "tr069/tr069.h"

// X takes a name alone here, without the answer and set result that the two tables below pass.
#define TR181_PERIODIC_STAT_ACCEPT_ALL(X) X(dev181_PeriodicStat_SSet_Alias) X(dev181_PeriodicStat_SSet_Param_Alias)

// The third column decides only what a set returns; the answer stays fixed either way. Setting
// SampleInterval to 60 returns kOk, yet the next get still gives 3600. Keep SampleSetNum at 1 and
// ParameterNum at 0 while one set without parameters is reported. The interval is in seconds, so
// 24 samples of 3600 span one day.
#define TR181_PERIODIC_STAT_CONST_INT(X)                        \
  X(dev181_PeriodicStat_MinSampleInterval, 0, tr::kFail)        \
  X(dev181_PeriodicStat_MaxReportSamples, 0, tr::kFail)         \
  X(dev181_PeriodicStat_SampleSetNum, 1, tr::kFail)             \
  X(dev181_PeriodicStat_SSet_Enable, 0, tr::kOk)                \
  X(dev181_PeriodicStat_SSet_SampleInterval, 3600, tr::kOk)     \
  X(dev181_PeriodicStat_SSet_ReportSamples, 24, tr::kOk)        \
  X(dev181_PeriodicStat_SSet_FetchSamples, 0, tr::kOk)          \
  X(dev181_PeriodicStat_SSet_ForceSample, 0, tr::kOk)           \
  X(dev181_PeriodicStat_SSet_ParameterNum, 0, tr::kFail)        \
  X(dev181_PeriodicStat_SSet_Param_Enable, 0, tr::kOk)          \
  X(dev181_PeriodicStat_SSet_Param_LowThreshold, 0, tr::kOk)    \
  X(dev181_PeriodicStat_SSet_Param_HighThreshold, 0, tr::kOk)   \
  X(dev181_PeriodicStat_SSet_Param_Failures, 0, tr::kFail)

// "Empty" is sent as that literal five-letter word, not as a text of length zero. The time
// reference is the value TR-069 uses for an unknown time. The "Disabled" status agrees with the 0
// that SSet_Enable answers, so change the two together.
#define TR181_PERIODIC_STAT_CONST_TEXT(X)                                         \
  X(dev181_PeriodicStat_SSet_Status, "Disabled", tr::kFail)                       \
  X(dev181_PeriodicStat_SSet_Name, "Empty", tr::kOk)                              \
  X(dev181_PeriodicStat_SSet_TimeRefere, "0001-01-01T00:00:00Z", tr::kOk)         \
  X(dev181_PeriodicStat_SSet_ReportStartTime, "Empty", tr::kFail)                 \
  X(dev181_PeriodicStat_SSet_ReportEndTime, "Empty", tr::kFail)                   \
  X(dev181_PeriodicStat_SSet_SampleSeconds, "Empty", tr::kFail)                   \
  X(dev181_PeriodicStat_SSet_Param_Refer, "Empty", tr::kOk)                       \
  X(dev181_PeriodicStat_SSet_Param_SampleMode, "Current", tr::kOk)                \
  X(dev181_PeriodicStat_SSet_Param_CalcuMode, "Latest", tr::kOk)                  \
  X(dev181_PeriodicStat_SSet_Param_SampleSeconds, "Empty", tr::kFail)             \
  X(dev181_PeriodicStat_SSet_Param_SuspectData, "Empty", tr::kFail)               \
  X(dev181_PeriodicStat_SSet_Param_Values, "Empty", tr::kFail)
