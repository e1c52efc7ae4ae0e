/*
 * Unpacks a size word into a size request and an encodation policy, then dispatches. A non-null
 * policy goes to single-policy encoding and a null one to the automatic choice. Apart from two
 * whole-word values, the word carries a size byte, an exact-size bit and a scheme selector.
 */
#include "tilvane2/dmtxencode/Encode.h"

#include "tilvane2/dmtxencode/AutomaticChoice.h"
#include "tilvane2/dmtxencode/ErrorCodes.h"

namespace tilvane2::dmtxencode {

namespace {

constexpr unsigned kWholeAutoSquare = 0xFFFFFFFFu;
constexpr unsigned kWholeAutoAny = 0xFFFFFFFEu;

// The policy a SchemeSelector names; false for an invalid selector. Selector 0 gives null,
// the automatic choice.
bool PolicyForSelector(unsigned selector, EncodationPolicy& policy) {
    // Selector 8 starts in C40 and looks ahead later. Selector 7 has no policy and is refused, as
    // is any selector past 8.
    static constexpr EncodationPolicy kBySelector[] = {
        nullptr,          FixedC40Policy,     FixedX12Policy, FixedTextPolicy, FixedEdifactPolicy,
        FixedAsciiPolicy, FixedBase256Policy, nullptr,        C40ThenLookAhead};
    if (selector >= sizeof(kBySelector) / sizeof(kBySelector[0]) || selector == 7) {
        return false;
    }
    policy = kBySelector[selector];
    return true;
}

} // namespace

HRESULT EncodeBytes(const unsigned char* data, int length, int sizeID, IDmtxEncodeResult** result) {
    const unsigned word = static_cast<unsigned>(sizeID);
    // A sizeID of -1 (all bits set) or -2 stands apart from the packed form. It asks for an
    // automatic square or any-shape size that may grow, always under the automatic policy.
    if (word == kWholeAutoSquare || word == kWholeAutoAny) {
        const SizeRequest request{word == kWholeAutoSquare ? kAutoSquare : kAutoAny, true};
        return EncodeRequest(data, length, request, result, nullptr);
    }
    const int sizeByte = static_cast<int>(word & 0xFF);
    SizeRequest request{sizeByte, (word & kExactSizeBit) == 0};
    if (sizeByte == kSizeByteAutoSquare) {
        request.sizeId = kAutoSquare;
    } else if (sizeByte == kSizeByteAutoAny) {
        request.sizeId = kAutoAny;
    }
    EncodationPolicy policy = nullptr;
    if (!PolicyForSelector((word >> kSelectorShift) & kSelectorMask, policy)) {
        return kErrorInvalidScheme;
    }
    return EncodeRequest(data, length, request, result, policy);
}

HRESULT EncodeRequest(const unsigned char* data, int length, SizeRequest request,
                      IDmtxEncodeResult** result, EncodationPolicy policy) {
    if (policy != nullptr) {
        return EncodeSingle(data, length, request, result, policy);
    }
    return EncodeAutomatic(data, length, request, result);
}

} // namespace tilvane2::dmtxencode
