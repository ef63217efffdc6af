// The typed text as lanes (typo_lanes.h), read once for every walk of the trie against it.
#include "typo_lanes.h"

#if defined(DICTIONARY_SSE2_PATHS)

namespace dict {

namespace {

// A lane for each column, lane(i) clamped to 0..255.
template <typename Lane>
__m128i lanesFrom(Lane lane) {
    // Clamping comes before the narrowing to a byte: a cost of 300 cast straight to uint8_t would
    // wrap to 44 and turn a dear step into a cheap one.
    alignas(16) uint8_t bytes[LANES];
    for (int32_t i = 0; i < LANES; ++i) {
        const int32_t value = lane(i);
        bytes[i] = static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
    }
    return loadLanes(bytes);
}

} // namespace

// Needs typed already filled by readTyped and row 0 of grid by startGrid. Columns 0..m must each
// have a lane, so m is at most LANES - 1.
void startLanes(const TypoCosts* costs, const Typed& typed, int32_t most_cost, const Grid& grid,
                LaneGrid* grid_lanes) {
    TypedLanes& lanes = grid_lanes->lanes;
    const int32_t m = typed.length;
    const auto typed_column = [m](int32_t i) { return i >= 1 && i <= m; };
    lanes.text = lanesFrom([&](int32_t i) {
        return typed_column(i) ? static_cast<unsigned char>(typed.text[i - 1]) : 0;
    });
    for (int32_t letter = 0; letter < TYPO_LETTERS; ++letter) {
        const uint8_t* substitute = costs->substitute[letter];
        // A letter a..z is typed right as itself; another byte as itself, known only at its row.
        const auto same = [&](int32_t i) {
            // Bytes outside a..z share one letterOf value, so '-' and '+' would look equal by
            // index; that row never counts a match here.
            return letter < LETTER_COUNT && typed.letters[i - 1] == letter;
        };
        lanes.typing[letter] = lanesFrom([&](int32_t i) {
            if (!typed_column(i)) {
                return 255;
            }
            return same(i) ? 0
                           : substitute[typed.letters[i - 1]] + (i == 1 ? costs->first_letter : 0);
        });
        // For the word's first letter, where a substitution pays first_letter at every column, not
        // just at column 1.
        lanes.typing_first[letter] = lanesFrom([&](int32_t i) {
            if (!typed_column(i)) {
                return 255;
            }
            return same(i) ? 0 : substitute[typed.letters[i - 1]] + costs->first_letter;
        });
    }
    // Runs of 1, 2, 4 and 8 added letters ending at column i: with k = 1, lane 3 holds add_cost[2]
    // + add_cost[3]. A run that would start before column 1 gets 255. Any run of up to 15 letters
    // is a sum of these lengths.
    for (int32_t k = 0; k < 4; ++k) {
        const int32_t over = 1 << k;
        lanes.added_over[k] = lanesFrom([&](int32_t i) {
            if (i < over || i > m) {
                return 255;
            }
            int32_t sum = 0;
            for (int32_t t = i - over + 1; t <= i; ++t) {
                sum += typed.add_cost[t];
            }
            return sum;
        });
    }
    lanes.long_runs = false;
    // True when some four neighbouring letters can be added for most_cost or less; a text under
    // four letters leaves it false. The sums are compared before any clamping.
    for (int32_t i = 4; i <= m; ++i) {
        const int32_t run = typed.add_cost[i - 3] + typed.add_cost[i - 2] + typed.add_cost[i - 1] +
                            typed.add_cost[i];
        lanes.long_runs = lanes.long_runs || run <= most_cost;
    }
    lanes.swap = lanesFrom([&](int32_t i) { return i >= 2 && i <= m ? typed.swap_cost[i] : 255; });
    // As swap_cost_here in fillRow: a swap of the word's first two letters pays first_letter once,
    // wherever it lands.
    lanes.swap_second = lanesFrom(
        [&](int32_t i) { return i >= 2 && i <= m ? costs->swap + costs->first_letter : 255; });
    // Lane t stands for typed[t] here, not for column t, and lanes past the text are 0, so they
    // add no cost.
    lanes.absent = lanesFrom([&](int32_t t) { return t < m ? typed.absent_cost[t] : 0; });
    lanes.other_typing =
        lanesFrom([&](int32_t i) { return typed_column(i) ? typed.other_typing[i] : 255; });
    const auto every = [](int32_t value) { return lanesFrom([value](int32_t) { return value; }); };
    for (int32_t letter = 0; letter < TYPO_LETTERS; ++letter) {
        lanes.leave[letter] = every(costs->leave_out[letter]);
        lanes.leave_first[letter] = every(costs->leave_out[letter] + costs->first_letter);
    }
    lanes.leave_double = every(costs->leave_out_double);
    lanes.other_leave = every(typed.other_leave);
    lanes.swap_step = every(typed.swap);
    for (int32_t p = 0; p < costs->pattern_count; ++p) {
        lanes.pattern_cost[p] = every(costs->patterns[p].cost);
    }
    // These are lower bounds, so clamping one down to 255 still leaves a lower bound.
    for (int32_t rest = 0; rest < ROWS; ++rest) {
        lanes.added[rest] =
            lanesFrom([&](int32_t i) { return i <= m ? typed.added[rest][i] : 255; });
        lanes.left_out[rest] =
            lanesFrom([&](int32_t i) { return i <= m ? typed.left_out[rest][i] : 255; });
    }
    for (int32_t p = 0; p < costs->pattern_count; ++p) {
        lanes.pattern_lanes[p] = lanesOf(static_cast<uint32_t>(typed.pattern_ends[p] & 0xffff));
    }
    alignas(16) uint32_t letter_bits[LANES] = {};
    for (int32_t t = 0; t < m; ++t) {
        letter_bits[t] = uint32_t{1} << typed.letters[t];
    }
    const auto* letter_lanes = reinterpret_cast<const __m128i*>(letter_bits);
    for (int32_t k = 0; k < 4; ++k) {
        lanes.letter_bits[k] = _mm_load_si128(letter_lanes + k);
    }
    // Maps eight lane bits to the set of letters typed there, the second half serving lanes 8 and
    // up. Each entry extends the one without its lowest bit, which is smaller and so already
    // filled: in half 0, bits = 6 takes letters[4] and adds the letter of typed[1].
    for (int32_t half = 0; half < 2; ++half) {
        uint32_t* letters = lanes.lane_letters[half];
        letters[0] = 0;
        for (int32_t bits = 1; bits < 256; ++bits) {
            const int32_t lane = 8 * half + __builtin_ctz(static_cast<uint32_t>(bits));
            letters[bits] =
                letters[bits & (bits - 1)] | (lane < m ? uint32_t{1} << typed.letters[lane] : 0);
        }
    }
    lanes.pattern_columns = 0;
    for (int32_t i = 0; i <= m; ++i) {
        lanes.pattern_columns |= typed.pattern_at[i] != 0 ? uint32_t{1} << i : 0;
    }
    // Row 0 in bytes, so costs above 255 become 255, as do the lanes past column m.
    _mm_store_si128(reinterpret_cast<__m128i*>(grid_lanes->cells[0]),
                    lanesFrom([&](int32_t i) { return i <= m ? grid.cells[0][i] : 255; }));
    grid_lanes->live[0] = (uint32_t{1} << (m + 1)) - 1; // every column of row 0, as Grid has it
}

} // namespace dict

#endif
