// The contact archive's record decoder.

#include "fuzztarget.h"
#include "recordfuzz.h"
#include "storage/contactrecord.h"

ORVELLA_FUZZ_TARGET(contact_record)
{
    fuzzRecordDecoders<ContactRecord>(Fuzz::bytes(data, size));
    return 0;
}
