#pragma once
// Enlistor's error client: the programs' shared client, except that the
// end of the application closes the registration dialog, which ends the
// program.

#include "addin/kit/ErrorClient.h"

class CErrorClient : public clientkit::ErrorClient {
public:
    void EndApplication() override;
};
