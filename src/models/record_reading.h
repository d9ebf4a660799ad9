#pragma once
// Reading rules shared by the records' fromJson: each helper fails with an error that names
// the offending key.
