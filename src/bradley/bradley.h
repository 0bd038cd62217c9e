#pragma once
// The Bradley barometer and the cycle charts.
