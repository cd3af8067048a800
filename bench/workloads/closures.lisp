(defvar *numbers* (loop for i below 1000 collect i))

(defun scaled-sum (factor)
  (reduce (lambda (sum x) (+ sum x)) (mapcar (lambda (x) (* x factor)) *numbers*)
          :initial-value 0))

(defun work () (scaled-sum 3))
