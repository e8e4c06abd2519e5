package implgold;

// Calls a Label the way Java code that knows only Object does.
public final class LabelCaller {
    private LabelCaller() {
    }

    // "as Object" when the label prints as Object.toString would print it, else what it prints.
    public static String describe(Label label) {
        String said = String.valueOf((Object) label);
        String object = label.getClass().getName() + "@" + Integer.toHexString(label.hashCode());
        return object.equals(said) ? "as Object" : "" + said;
    }
}
