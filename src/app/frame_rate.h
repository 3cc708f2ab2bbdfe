#pragma once

// The frame driver's measure of frame times: after 600 measured frames a slow
// device steps down from 60 to 30 frames per second (mean above 0.03 s), then
// to 20 (mean above 0.045 s), and never back up during a run.
extern int g_FrameTimeCount;
extern float g_FrameTimeSum;
extern float g_FrameTimeMean;
extern int g_TargetFrameRate;
extern int g_ConnectivityPollCounter;

// Measures the frame (pauses of 0.2 s or more are not counted), steps the
// director's interval down when due, and returns the time step the game gets:
// the new interval on a step down, else dt with 0 read as 1/60 s and at most
// 0.05 s.
float AdaptFrameRate(float dt);
